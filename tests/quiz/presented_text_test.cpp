#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/keyboard_buffer.h"
#include "quiz/game_fixture.h"

namespace {

using platform::TestMachine;
using support::PlayGame;
using Lines = std::vector<std::string>;

const std::string Instruction = "Kies het nummer van het antwoord of klik met de muis in het rode vakje";

// What the world was last told of the screen's text, at each wait for the player: the
// game plays the right answers, each typed as its question waits.
std::vector<platform::TestBackend::TextRecord> PresentedAtEachWait(TestMachine& machine) {
  std::vector<platform::TestBackend::TextRecord> presented;
  const auto note = [&machine, &presented] {
    presented.push_back(machine.TextsPresented().empty() ? platform::TestBackend::TextRecord{}
                                                         : machine.TextsPresented().back());
  };
  EXPECT_EQ(support::PlayNotingEachWait(machine, note), 0);
  EXPECT_TRUE(machine.ScriptDone());
  return presented;
}

struct Screen {
  const char* name;
  std::size_t wait;  // 0-12: the questions, 13: the closing screen
  Lines lines;
  bool lineAwaited;
};

TEST(PresentedText, EachScreensTextAsItsWaitBeginsWhetherReadingAloudOrNot) {
  for (const bool readingAloud : {false, true}) {
    TestMachine machine;
    machine.ReadAloud(readingAloud);
    const auto presented = PresentedAtEachWait(machine);
    ASSERT_EQ(presented.size(), 14U);
    for (const Screen& screen : {
             Screen{"the first question, its numbered answers and the instruction line",
                    0,
                    {"Wie is je vader?", "1: Mijn vader leeft niet meer", "2: Ik heb alleen een moeder",
                     "3: Mijn vader heet Geppetto", Instruction},
                    false},
             Screen{"the second question in the first's place, spaces as written",
                    1,
                    {"Waar ben jij van gemaakt?", "1: Van goud", "2: Van pijnhout   (AU !)",
                     "3: Net als jij: van vlees en bloed", Instruction},
                    false},
             Screen{"a question with empty answer slots",
                    5,
                    {"Heb je weleens een draak ontmoet?", "1: JA ! Eng!!!", "2: Nee. Gelukkig niet", Instruction},
                    false},
             Screen{"the letter \xC3\xA8 in UTF-8",
                    6,
                    {"Vind jij het leuk op school?", "1: Nee", "2: Soms",
                     "3: Ja: er zijn \xC3\xA8"
                     "chte jongens om mee te spelen",
                     "4: Ja,want mijn vriendinnetje zit naast me", "5: Alleen gymnastiek vind ik leuk", Instruction},
                    false},
             Screen{"the closing screen without its credit line, awaiting a line",
                    13,
                    {"Het programma is afgelopen.", "Tot de volgende keer!", "Druk op ENTER"},
                    true},
         }) {
      EXPECT_EQ(presented[screen.wait].lines, screen.lines) << screen.name << ", reading aloud " << readingAloud;
      EXPECT_EQ(presented[screen.wait].lineAwaited, screen.lineAwaited) << screen.name;
    }
  }
}

TEST(PresentedText, TheSameTextIsNotToldAgain) {
  TestMachine machine;
  // Keys that choose nothing, and the same question waiting again after each.
  machine.Key('9').Extended(platform::scan::Up).Key('0');
  machine.Key('3');
  machine.Key(platform::key::Escape);
  EXPECT_EQ(PlayGame(machine), 0);
  const auto& presented = machine.TextsPresented();
  ASSERT_EQ(presented.size(), 2U);
  EXPECT_EQ(presented[0].lines.front(), "Wie is je vader?");
  EXPECT_EQ(presented[1].lines.front(), "Waar ben jij van gemaakt?");
  EXPECT_GT(presented[1].tick, presented[0].tick) << "the second after the head's turn";
}

}  // namespace
