#include "speech/spoken_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SpokenCase {
  const char* what;
  std::string screen;  // code page 437
  std::string spoken;  // UTF-8
};

void PrintTo(const SpokenCase& spokenCase, std::ostream* out) { *out << spokenCase.what; }

class SpokenTextTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenTextTest, SaysItAsADutchReaderWould) {
  EXPECT_EQ(speech::SpokenText(GetParam().screen), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SpokenTextTest,
    testing::Values(SpokenCase{"plain", "Wie is je vader?", "Wie is je vader?"},
                    SpokenCase{"every answer number", "1: 2: 3: 4: 5: 6: 7: 8: 9: 0:",
                               "één: twee: drie: vier: vijf: zes: zeven: acht: negen: nul:"},
                    SpokenCase{"a number in a sentence", "Ik heb er 2", "Ik heb er twee"},
                    SpokenCase{"longer numbers are the voice's", "13 vragen, 1.000 keer, 2,5 uur",
                               "13 vragen, 1.000 keer, 2,5 uur"},
                    SpokenCase{"a version part by part", "Tobbel 1.0 en 2.13.1",
                               "Tobbul één punt nul en twee punt 13 punt één"},
                    SpokenCase{"the credit line", "Tobbel 1.0 - gemaakt in 2026 door de makers van Tobbel",
                               "Tobbul één punt nul - gemaakt in 2026 door de makers van Tobbul"},
                    SpokenCase{"a digit in a word", "3e keer", "3e keer"},
                    SpokenCase{"spaces collapse", "Van pijnhout   (AU !)", "Van pijnhout (au!)"},
                    SpokenCase{"spaces at the ends", "  Ja  ", "Ja"},
                    SpokenCase{"a space after a comma", "Nooit,want ik jok nooit!", "Nooit, want ik jok nooit!"},
                    SpokenCase{"a run of marks", "JA ! Eng!!!", "ja! Eng!"},
                    SpokenCase{"different marks stay", "(goed he?!)", "(goed he?!)"},
                    SpokenCase{"capitals as a word", "Druk op ENTER", "Druk op enter"},
                    SpokenCase{"one capital stays", "Ik ben A", "Ik ben A"},
                    SpokenCase{"a word that starts with a capital", "Geppetto", "Geppetto"},
                    SpokenCase{"e grave",
                               "er zijn \x8A"
                               "chte jongens",
                               "er zijn èchte jongens"},
                    SpokenCase{"other letters of the code page",
                               "\x81"
                               "ber \x84"
                               "h",
                               "über äh"},
                    SpokenCase{"apostrophes", "door 'n wolf, m'n vriend", "door 'n wolf, m'n vriend"},
                    SpokenCase{"hyphens", "bet-over-over-groot-opa", "bet-over-over-groot-opa"},
                    SpokenCase{"tabs and a no-break space",
                               "a\tb\xFF"
                               "c",
                               "a b c"},
                    SpokenCase{"nothing", "", ""}, SpokenCase{"only spaces", "   ", ""}),
    [](const testing::TestParamInfo<SpokenCase>& param) {
      std::string name = param.param.what;
      for (char& c : name) {
        if (c == ' ' || c == '\'' || c == '-') {
          c = '_';
        }
      }
      return name;
    });

}  // namespace
