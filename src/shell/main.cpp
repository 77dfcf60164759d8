#include "platform/window_machine.h"
#include "shell/program.h"

int main() {
  platform::WindowMachine machine;
  platform::InstallMachine(&machine);
  const int exitCode = shell::RunTobbel();
  platform::InstallMachine(nullptr);
  return exitCode;
}
