#include <memory>

#include "platform/browser/browser_backend.h"
#include "platform/pc.h"
#include "shell/program.h"

int main() {
  int exitCode = 0;
  {
    platform::Pc machine(std::make_unique<platform::BrowserBackend>());
    machine.ReadAloud(platform::PageAsksToReadAloud());
    platform::InstallMachine(&machine);
    exitCode = shell::RunTobbel();
    platform::InstallMachine(nullptr);
  }
  platform::ReportProgramEnd(exitCode);
  return exitCode;
}
