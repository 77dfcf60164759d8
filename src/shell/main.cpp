#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "pictures/head_icon.h"
#include "platform/machine.h"
#include "platform/window/program_end.h"
#include "platform/window/terminal_console.h"
#include "platform/window/window_backend.h"
#include "shell/options.h"
#include "shell/program.h"

namespace {

// What taskbars and window switchers scale the window's icon from.
constexpr int WindowIconSize = 64;

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const shell::Options options = shell::ParseOptions(arguments, shell::MessageLanguage());
  switch (options.action) {
    case shell::Options::Action::ShowHelp:
    case shell::Options::Action::ShowVersion:
      // Output that cannot be written is a console error, as it is while playing.
      if (const platform::Backend::Failure failure = platform::WriteToTerminal(options.text)) {
        platform::ReportToTerminal("cannot write to the console: " + *failure);
        return platform::ConsoleErrorExitCode;
      }
      return 0;
    case shell::Options::Action::Refuse: std::fputs(options.text.c_str(), stderr); return shell::UsageExitCode;
    case shell::Options::Action::Play: break;
  }
  platform::EndDesktopProgram(shell::RunTobbelOn(
      std::make_unique<platform::WindowBackend>(platform::WindowOptions{
          .fit = options.fit, .iconSize = WindowIconSize, .icon = pictures::HeadIcon(WindowIconSize)}),
      options.readAloud));
}
