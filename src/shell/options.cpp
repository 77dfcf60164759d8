#include "shell/options.h"

#include <cstdlib>

namespace shell {

namespace {

constexpr std::string_view Version = "tobbel " TOBBEL_VERSION "\n";

std::string HelpText(Language language) {
  if (language == Language::Dutch) {
    return "Gebruik: tobbel [OPTIE]\n"
           "Een vragenspel voor kinderen met een houten pop.\n"
           "\n"
           "  -h, --help     deze hulp tonen en stoppen\n"
           "  -v, --version  de versie tonen en stoppen\n"
           "      --read-aloud\n"
           "                 de vragen voorlezen (F2 zet het voorlezen aan of uit)\n";
  }
  return "Usage: tobbel [OPTION]\n"
         "A question game for children with a wooden puppet.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "  -v, --version  show the version and exit\n"
         "      --read-aloud\n"
         "                 read the questions aloud (F2 switches it on or off)\n";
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
      return {Options::Action::ShowHelp, HelpText(language)};
    }
    if (argument == "-v" || argument == "--version") {
      return {Options::Action::ShowVersion, std::string(Version)};
    }
    if (argument == "--read-aloud") {
      options.readAloud = true;
      continue;
    }
    return {Options::Action::Refuse, Refusal(argument, language)};
  }
  return options;
}

}  // namespace shell
