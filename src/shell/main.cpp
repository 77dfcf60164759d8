#include <memory>

#include "platform/pc.h"
#include "platform/window/window_backend.h"
#include "shell/program.h"

int main() {
  platform::Pc machine(std::make_unique<platform::WindowBackend>());
  platform::InstallMachine(&machine);
  const int exitCode = shell::RunTobbel();
  platform::InstallMachine(nullptr);
  return exitCode;
}
