#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pc.h"
#include "platform/window/window_backend.h"
#include "shell/options.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const shell::Options options = shell::ParseOptions(arguments, shell::MessageLanguage());
  switch (options.action) {
    case shell::Options::Action::ShowHelp:
    case shell::Options::Action::ShowVersion:
      return std::fputs(options.text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    case shell::Options::Action::Refuse: std::fputs(options.text.c_str(), stderr); return shell::UsageExitCode;
    case shell::Options::Action::Play: break;
  }
  platform::Pc machine(std::make_unique<platform::WindowBackend>());
  machine.ReadAloud(options.readAloud);
  platform::InstallMachine(&machine);
  const int exitCode = shell::RunTobbel();
  platform::InstallMachine(nullptr);
  return exitCode;
}
