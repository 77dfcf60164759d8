/*
 * Plays the game on a browser backend and passes the exit code on twice.
 */
#include <memory>

#include "platform/browser/browser_backend.h"
#include "shell/program.h"

int main() {
  const int exitCode =
      shell::RunTobbelOn(std::make_unique<platform::BrowserBackend>(), platform::PageAsksToReadAloud());
  platform::ReportProgramEnd(exitCode);
  return exitCode;
}
