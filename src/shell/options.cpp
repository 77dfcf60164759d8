#include "shell/options.h"

#include <cstdlib>

namespace shell {

namespace {

constexpr std::string_view Version = "tobbel " TOBBEL_VERSION "\n";

std::string HelpText(Language language) {
  if (language == Language::Dutch) {
    return "Gebruik: tobbel [OPTIE]...\n"
           "Een vragenspel voor kinderen met een houten pop.\n"
           "\n"
           "      --fit      het beeld altijd zo groot als het venster toelaat\n"
           "                 (anders: in hele pixels waar die het venster vullen)\n"
           "  -h, --help     deze hulp tonen en stoppen\n"
           "  -v, --version  de versie tonen en stoppen\n"
           "      --read-aloud\n"
           "                 de vragen voorlezen (F2 zet het voorlezen aan of uit)\n"
           "\n"
           "Toetsen: F11 of Alt+Enter volledig scherm, F10 hele pixels of passend,\n"
           "F2 voorlezen, Escape stopt.\n";
  }
  return "Usage: tobbel [OPTION]...\n"
         "A question game for children with a wooden puppet.\n"
         "\n"
         "      --fit      always show the picture as large as the window allows\n"
         "                 (otherwise: in whole pixels where they fill the window)\n"
         "  -h, --help     show this help and exit\n"
         "  -v, --version  show the version and exit\n"
         "      --read-aloud\n"
         "                 read the questions aloud (F2 switches it on or off)\n"
         "\n"
         "Keys: F11 or Alt+Enter full screen, F10 whole pixels or fitting, F2 reading aloud,\n"
         "Escape stops.\n";
}

std::string Refusal(std::string_view argument, Language language) {
  const std::string quoted = "'" + std::string(argument) + "'";
  if (language == Language::Dutch) {
    return "tobbel: onbekende optie " + quoted + " (zie tobbel --help)\n";
  }
  return "tobbel: unknown option " + quoted + " (see tobbel --help)\n";
}

}  // namespace

Language MessageLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return std::string_view(value).starts_with("nl") ? Language::Dutch : Language::English;
    }
  }
  return Language::English;
}

Options ParseOptions(std::span<const std::string_view> arguments, Language language) {
  Options options;
  for (const std::string_view argument : arguments) {
    if (argument == "-h" || argument == "--help") {
      return {.action = Options::Action::ShowHelp, .text = HelpText(language)};
    }
    if (argument == "-v" || argument == "--version") {
      return {.action = Options::Action::ShowVersion, .text = std::string(Version)};
    }
    if (argument == "--fit") {
      options.fit = platform::ScreenFit::Aspect;
      continue;
    }
    if (argument == "--read-aloud") {
      options.readAloud = true;
      continue;
    }
    return {.action = Options::Action::Refuse, .text = Refusal(argument, language)};
  }
  return options;
}

}  // namespace shell
