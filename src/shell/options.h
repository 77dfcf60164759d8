#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/scaler/screen_scaler.h"

// The command line. Without arguments the program plays the game as it always has;
// what the desktop adds (help, version, how the screen fills the window) is asked for
// here.
namespace shell {

enum class Language { English, Dutch };

// The language of the program's messages, from the locale as LC_ALL, LC_MESSAGES and
// LANG name it: Dutch where it is Dutch, English otherwise.
Language MessageLanguage();

struct Options {
  enum class Action { Play, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Play;
  // How the screen fills the window and the full screen at first.
  platform::ScreenFit fit = platform::ScreenFit::WholePixels;
  // What to print for ShowHelp, ShowVersion and Refuse (one line for Refuse).
  std::string text;
  // Play with the screen read aloud from the start.
  bool readAloud = false;
};

// `arguments` without the program's name.
Options ParseOptions(std::span<const std::string_view> arguments, Language language);

// Exit code of a refused command line.
inline constexpr int UsageExitCode = 2;

}  // namespace shell
