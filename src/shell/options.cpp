/*
 * Decides from the arguments whether to play, print or refuse, and prepares the text to print in
 * Dutch or English. The caller picks the language first and passes it in, so parsing itself never
 * looks at the environment. An unknown argument is quoted back in the refusal, and on the way
 * there its bytes are checked one character at a time so that only printable ones reach the
 * terminal as typed.
 */
#include "shell/options.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace shell {

namespace {

// TOBBEL_VERSION has to be a string literal, because it is joined to its neighbours at compile
// time.
constexpr std::string_view Version = "tobbel " TOBBEL_VERSION "\n";

std::string HelpText(Language language) {
  if (language == Language::Dutch) {
    return "Gebruik: tobbel [OPTIE]...\n"
           "Een vragenspel voor kinderen met een houten pop.\n"
           "\n"
           "      --fit      het beeld zo groot als het venster toelaat, in zijn vorm\n"
           "                 (anders: in hele pixels, het scherpst)\n"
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
         "      --fit      show the picture as large as the window allows, in its shape\n"
         "                 (otherwise: in whole pixels, the sharpest)\n"
         "  -h, --help     show this help and exit\n"
         "  -v, --version  show the version and exit\n"
         "      --read-aloud\n"
         "                 read the questions aloud (F2 switches it on or off)\n"
         "\n"
         "Keys: F11 or Alt+Enter full screen, F10 whole pixels or fitting, F2 reading aloud,\n"
         "Escape stops.\n";
}

// The length of the well-formed UTF-8 sequence of a printable character at the start of
// `text`, or 0: C1 controls (U+0080 to U+009F) act on some terminals as escapes do.
std::size_t PrintableSequence(std::string_view text) {
  struct Lead {
    unsigned first, last;  // the lead bytes of sequences this long
    std::size_t length;
    unsigned bits;      // the code point's bits in the lead byte
    char32_t smallest;  // below it the sequence is overlong, or a C1 control
  };
  // Leads 0xC0 and 0xC1 are left out because they could only start overlong sequences, and those
  // from 0xF5 because they lie beyond U+10FFFF. The two-byte minimum is 0xA0 rather than 0x80,
  // which turns away the C1 controls.
  constexpr std::array<Lead, 3> Leads = {
      {{0xC2, 0xDF, 2, 0x1F, 0xA0}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}}};
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto* lead =
      std::find_if(Leads.begin(), Leads.end(), [&](const Lead& l) { return byte(0) >= l.first && byte(0) <= l.last; });
  // The length is checked before any continuation byte is read. The first byte was read already,
  // so `text` must not be empty; the loop in Visible sees to that.
  if (lead == Leads.end() || text.size() < lead->length) {
    return 0;
  }
  // For "é", bytes C3 A9: C3 & 1F gives 3, then (3 << 6) | 29 gives E9, which is at least A0, so
  // the result is 2.
  char32_t codePoint = byte(0) & lead->bits;
  for (std::size_t i = 1; i < lead->length; ++i) {
    if ((byte(i) & 0xC0U) != 0x80U) {
      return 0;
    }
    codePoint = (codePoint << 6U) | (byte(i) & 0x3FU);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The upper limit is still needed after the lead check: F4 90 80 80 has an accepted lead but
  // means U+110000.
  return codePoint >= lead->smallest && codePoint <= 0x10FFFF && !surrogate ? lead->length : 0;
}

// `argument` as the terminal may show it: a control character or a byte that is no
// printable character's becomes \xHH, so that what was typed cannot act on the terminal.
std::string Visible(std::string_view argument) {
  constexpr std::string_view Digits = "0123456789abcdef";
  std::string shown;
  while (!argument.empty()) {
    const auto byte = static_cast<unsigned char>(argument.front());
    // DEL (0x7F) also goes to PrintableSequence, matches no lead there and comes out as \x7f.
    std::size_t length = byte >= 0x20 && byte < 0x7F ? 1 : PrintableSequence(argument);
    if (length == 0) {
      shown += "\\x";
      shown += Digits[byte >> 4U];
      shown += Digits[byte & 0x0FU];
      // Only the one bad byte is consumed, so what follows is judged afresh: C3 followed by "A"
      // shows as \xc3A.
      length = 1;
    } else {
      shown += argument.substr(0, length);
    }
    argument.remove_prefix(length);
  }
  return shown;
}

std::string Refusal(std::string_view argument, Language language) {
  const bool dutch = language == Language::Dutch;
  std::string refusal = dutch ? "tobbel: onbekende optie '" : "tobbel: unknown option '";
  refusal += Visible(argument);
  refusal += dutch ? "' (zie tobbel --help)\n" : "' (see tobbel --help)\n";
  return refusal;
}

}  // namespace

Language MessageLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first one with a value decides alone: LC_ALL=C with
    // LANG=nl_NL gives English.
    if (value != nullptr && *value != '\0') {
      return std::string_view(value).starts_with("nl") ? Language::Dutch : Language::English;
    }
  }
  return Language::English;
}

Options ParseOptions(std::span<const std::string_view> arguments, Language language) {
  Options options;
  // Arguments are taken from left to right, and the first help, version or unknown one ends the
  // parse. "--fit --help" drops the fit setting, and "--help --wrong" shows help without a
  // refusal.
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
