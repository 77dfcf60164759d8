/*
 * Checks how command-line arguments become an action with its text and settings, and how the
 * environment decides the language of messages. Most tests walk a table of inputs through
 * ParseOptions, which takes the language as an argument, so they do not depend on the locale of
 * whoever runs them. Only the last test touches the environment, setting the locale variables
 * itself before it asks for the language.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using shell::Language;
using shell::Options;

struct CommandLine {
  // Also becomes the name of the test, so it must be unique among the rows and hold only letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string_view> arguments;
  Language language;
  Options::Action action;
  const char* textStart;
  // Has a default so that only rows about the fit need to give one.
  platform::ScreenFit fit = platform::ScreenFit::WholePixels;
};

// GoogleTest finds this through the type's namespace and prints the row's name in its messages
// instead of the bytes of the struct.
void PrintTo(const CommandLine& line, std::ostream* out) { *out << line.name; }

class OptionsTest : public testing::TestWithParam<CommandLine> {};

TEST_P(OptionsTest, ChooseWhatTheProgramDoes) {
  const Options options = shell::ParseOptions(GetParam().arguments, GetParam().language);
  EXPECT_EQ(options.action, GetParam().action);
  // Searching backwards from position 0 can match only at the very start, so the result is 0 for a
  // text that begins as expected and npos otherwise. A help row therefore needs only its first
  // words.
  EXPECT_EQ(options.text.rfind(GetParam().textStart, 0), 0U) << options.text;
  // FitThenHelp gives --fit as well, but its row leaves the fit at the default; the fit counts
  // only when the game will be played.
  if (options.action == Options::Action::Play) {
    EXPECT_EQ(options.fit, GetParam().fit);
  }
}

// The rows also settle precedence: in UnknownBeforeHelp the unknown option is refused although
// --help follows it, while --fit before -h still gives the help.
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsTest,
    testing::Values(
        CommandLine{"None", {}, Language::English, Options::Action::Play, ""},
        CommandLine{"Fit", {"--fit"}, Language::English, Options::Action::Play, "", platform::ScreenFit::Aspect},
        CommandLine{"FitThenHelp", {"--fit", "-h"}, Language::English, Options::Action::ShowHelp, "Usage: tobbel"},
        CommandLine{"FitWithAValue",
                    {"--fit=yes"},
                    Language::English,
                    Options::Action::Refuse,
                    "tobbel: unknown option '--fit=yes' (see tobbel --help)\n"},
        CommandLine{"Help", {"--help"}, Language::English, Options::Action::ShowHelp, "Usage: tobbel"},
        CommandLine{"ShortHelp", {"-h"}, Language::English, Options::Action::ShowHelp, "Usage: tobbel"},
        CommandLine{"DutchHelp", {"--help"}, Language::Dutch, Options::Action::ShowHelp, "Gebruik: tobbel"},
        CommandLine{"Version", {"--version"}, Language::Dutch, Options::Action::ShowVersion, "tobbel 1.0\n"},
        CommandLine{"Unknown",
                    {"--fast"},
                    Language::English,
                    Options::Action::Refuse,
                    "tobbel: unknown option '--fast' (see tobbel --help)\n"},
        CommandLine{"DutchUnknown",
                    {"x"},
                    Language::Dutch,
                    Options::Action::Refuse,
                    "tobbel: onbekende optie 'x' (zie tobbel --help)\n"},
        CommandLine{"UnknownBeforeHelp",
                    {"--fast", "--help"},
                    Language::English,
                    Options::Action::Refuse,
                    "tobbel: unknown option '--fast'"}),
    [](const testing::TestParamInfo<CommandLine>& param) { return std::string(param.param.name); });

// What the terminal shows of a refused argument: printable characters as typed, every
// other byte as \xHH, so that an escape sequence in it cannot act on the terminal.
TEST(RefusedArgument, IsEchoedWithItsControlCharactersMadeVisible) {
  struct Case {
    // A string_view with an explicit length can carry a zero byte, as in the case of a, zero, b; a
    // plain C string would end there.
    std::string_view argument;
    const char* shown;
  };
  // Valid UTF-8 such as é, € and the emoji stays as typed, and so does a backslash. The pair c2 9b
  // is valid too but encodes a control character, so both bytes are spelled out. The rest is not
  // valid UTF-8: a stray ff and a cut-off c3, an overlong form (c0 af) and a surrogate (ed a0 80).
  for (const Case& line : {
           Case{"\x1b]0;x\a", "\\x1b]0;x\\x07"},
           Case{"--fit\n--help", "--fit\\x0a--help"},
           Case{std::string_view("a\0b", 3), "a\\x00b"},
           Case{"\x7f", "\\x7f"},
           Case{"--één-€-😀", "--één-€-😀"},
           Case{"\xc2\x9b[2J", "\\xc2\\x9b[2J"},
           Case{"\xff\xc3", "\\xff\\xc3"},
           Case{"\xc0\xaf", "\\xc0\\xaf"},
           Case{"\xed\xa0\x80", "\\xed\\xa0\\x80"},
           Case{"C:\\spel", "C:\\spel"},
       }) {
    const Options options = shell::ParseOptions(std::vector<std::string_view>{line.argument}, Language::English);
    EXPECT_EQ(options.action, Options::Action::Refuse);
    // Compares the whole text, so nothing may be added before or after the argument either.
    EXPECT_EQ(options.text, "tobbel: unknown option '" + std::string(line.shown) + "' (see tobbel --help)\n");
  }
}

TEST(ReadAloudOption, SwitchesReadingOnAndGoesWithTheOtherOptions) {
  struct Case {
    std::vector<std::string_view> arguments;
    Options::Action action;
    bool readAloud;
  };
  // Giving the option twice is the same as giving it once. When the outcome is help or a refusal,
  // readAloud is expected to be false even though the option came first.
  for (const Case& line : {Case{{}, Options::Action::Play, false}, Case{{"--read-aloud"}, Options::Action::Play, true},
                           Case{{"--read-aloud", "--read-aloud"}, Options::Action::Play, true},
                           Case{{"--read-aloud", "--help"}, Options::Action::ShowHelp, false},
                           Case{{"--read-aloud", "--loud"}, Options::Action::Refuse, false}}) {
    const Options options = shell::ParseOptions(line.arguments, Language::English);
    EXPECT_EQ(options.action, line.action) << testing::PrintToString(line.arguments);
    EXPECT_EQ(options.readAloud, line.readAloud) << testing::PrintToString(line.arguments);
  }
}

TEST(ReadAloudOption, IsInTheHelpInBothLanguages) {
  for (const Language language : {Language::English, Language::Dutch}) {
    EXPECT_NE(shell::ParseOptions(std::vector<std::string_view>{"--help"}, language).text.find("--read-aloud"),
              std::string::npos);
  }
}

TEST(MessageLanguage, FollowsTheLocaleAsItsVariablesNameIt) {
  // A null pointer means the variable is not set at all. The rows show the order of precedence:
  // LC_MESSAGES goes before LANG, and LC_ALL before both, so "C" there gives English though the
  // other two say Dutch. The language part decides, not the country: nl_BE is Dutch as well.
  struct Locale {
    const char* all;
    const char* messages;
    const char* lang;
    Language language;
  };
  for (const Locale& locale :
       {Locale{nullptr, nullptr, "nl_BE.UTF-8", Language::Dutch},
        Locale{nullptr, nullptr, "de_DE.UTF-8", Language::English},
        Locale{nullptr, "nl_NL.UTF-8", "en_GB.UTF-8", Language::Dutch},
        Locale{"C", "nl_NL.UTF-8", "nl_NL.UTF-8", Language::English}, Locale{"", "", "", Language::English}}) {
    // Every row sets or clears all three variables, so neither the row before nor the environment
    // of the test run can influence it.
    const auto set = [](const char* name, const char* value) {
      if (value == nullptr) {
        unsetenv(name);
      } else {
        // The 1 allows an existing value to be overwritten; with 0 the value of an earlier row
        // would stay.
        setenv(name, value, 1);
      }
    };
    set("LC_ALL", locale.all);
    set("LC_MESSAGES", locale.messages);
    set("LANG", locale.lang);
    // LANG is printed to identify the row, with a guard because a null pointer must not be
    // streamed as text.
    EXPECT_EQ(shell::MessageLanguage(), locale.language) << (locale.lang ? locale.lang : "");
  }
}

}  // namespace
