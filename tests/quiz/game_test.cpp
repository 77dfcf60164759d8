#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "graphics/graph.h"
#include "pictures/animations.h"
#include "platform/keyboard_buffer.h"
#include "quiz/game_fixture.h"
#include "support/graphics_fixture.h"

namespace {

using platform::TestMachine;
using support::AllRight;
using support::BoxWatcher;
using support::ClosingScreenShown;
using support::GreenRows;
using support::PlayGame;
using support::WrongAnswer;

std::string AllWrong() {
  std::string answers;
  for (int q = 1; q <= 13; ++q) {
    answers.push_back(WrongAnswer(q));
  }
  return answers;
}

TEST(Game, ThirteenRightAnswersTurnThirteenBoxesGreenInTurn) {
  TestMachine machine;
  BoxWatcher watcher(machine);
  for (const char answer : AllRight()) {
    machine.Key(static_cast<std::uint8_t>(answer));
  }
  machine.Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(watcher.Events(), GreenRows(AllRight()));
  EXPECT_TRUE(machine.ScriptDone());
  EXPECT_TRUE(ClosingScreenShown(machine));
}

TEST(Game, ThirteenLiesCrossThirteenBoxesInTurn) {
  TestMachine machine;
  BoxWatcher watcher(machine);
  // Plain pieces only: a leafy piece comes with no pause, so its cross is cleared away
  // with the next question before any frame could show it.
  machine.ForceRandomReals(std::vector<double>(9, 0.25));
  std::vector<std::string> crosses;
  for (int q = 1; q <= 13; ++q) {
    machine.Key(static_cast<std::uint8_t>(WrongAnswer(q)));
    crosses.push_back(std::string{"x"} + WrongAnswer(q));
  }
  machine.Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(watcher.Events(), crosses);
}

TEST(Game, KeysThatChooseNothingAreDroppedAndTheWaitGoesOn) {
  TestMachine machine;
  BoxWatcher watcher(machine);
  std::string answers = AllRight();
  for (int q = 1; q <= 13; ++q) {
    // Digits 0 and 7-9, and those past the question's answers (3-6 at question 6).
    std::string junk = "0789ab !";
    for (int digit = support::AnswerCounts()[static_cast<std::size_t>(q - 1)] + 1; digit <= 6; ++digit) {
      junk.push_back(static_cast<char>('0' + digit));
    }
    machine.Type(junk).Extended(platform::scan::Up).Extended(platform::scan::F1);
    machine.Key(static_cast<std::uint8_t>(answers[static_cast<std::size_t>(q - 1)]));
  }
  machine.Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(watcher.Events(), GreenRows(answers));
}

TEST(Game, EscapeAtTheFirstQuestionEndsAtOnceWithoutTurningTheHead) {
  TestMachine machine;
  machine.Key(platform::key::Escape);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_FALSE(machine.InGraphicsMode());
  EXPECT_EQ(machine.ElapsedTicks(), 0U) << "no animation ran";
  EXPECT_EQ(machine.PixelColour(support::BoxFillX, support::BoxFillY(1)), support::LightRed);
  EXPECT_FALSE(ClosingScreenShown(machine));
}

TEST(Game, EscapeAtALaterQuestionLeavesItsBoxRedAndShowsNoClosingScreen) {
  TestMachine machine;
  machine.Type("32").Key(platform::key::Escape);
  EXPECT_EQ(PlayGame(machine), 0);
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(machine.PixelColour(support::BoxFillX, support::BoxFillY(row)), support::LightRed) << row;
  }
  EXPECT_FALSE(ClosingScreenShown(machine));
  EXPECT_TRUE(machine.ScriptDone());
}

TEST(Game, ADigitTypedDuringThePauseAfterARightAnswerAnswersTheNextQuestion) {
  TestMachine machine;
  BoxWatcher watcher(machine);
  machine.Type("32").DuringPause().Key('2');
  for (std::size_t q = 4; q <= 13; ++q) {
    machine.Key(static_cast<std::uint8_t>(AllRight()[q - 1]));
  }
  machine.Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(watcher.Events(), GreenRows(AllRight()));
}

TEST(Game, EnterTypedWhileTheBirdFliesEndsTheClosingWaitAtOnce) {
  TestMachine machine;
  // Thirteen right answers take 12 ticks of head turn and 13 pauses of 4 ticks: the
  // bird flies from tick 64 to 134.
  machine.Type(AllRight()).AtTick(100).Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_TRUE(machine.ScriptDone());
  EXPECT_TRUE(ClosingScreenShown(machine));
  EXPECT_EQ(machine.ElapsedTicks(), 134U);
}

TEST(Game, AllLiesWithEveryLeafyChanceSendTheBirdFromX287) {
  TestMachine machine;
  bool birdAtStart = false;
  machine.OnPresent([&birdAtStart, &machine] {
    // The red beak on the bird's columns 0-1, rows 4-6, when it is drawn at (287, 10).
    birdAtStart = birdAtStart || (machine.PixelIndex(287, 15) == 4 && machine.PixelIndex(288, 15) == 4);
  });
  machine.ForceRandomReals(std::vector<double>(9, 0.75));
  machine.Type(AllWrong()).Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(machine.RandomDraws(), 1 + 9) << "the background, then one chance for each of questions 5-13";
  EXPECT_EQ(pictures::NoseTipX, 227);
  EXPECT_TRUE(birdAtStart);
  // It landed at (NoseTipX - 8, 44): toes on row 58 at NoseTipX + 4 and + 6.
  EXPECT_EQ(machine.PixelIndex(231, 58), 11);
  EXPECT_EQ(machine.PixelIndex(233, 58), 11);
}

// Which pixels of the credit line's rows show white.
std::vector<bool> CreditRows(const TestMachine& machine) {
  std::vector<bool> white;
  for (int y = 470; y < 478; ++y) {
    for (int x = 0; x < 640; ++x) {
      white.push_back(machine.PixelColour(x, y) == support::White);
    }
  }
  return white;
}

TEST(Game, TheClosingCreditNamesItsMakersAndEndsInsideTheScreen) {
  constexpr std::string_view Credit = "Tobbel 1.0 - gemaakt in 2026 door de makers van Tobbel";
  TestMachine machine;
  machine.Type(AllRight()).Key(platform::key::Enter);
  ASSERT_EQ(PlayGame(machine), 0);
  const std::vector<bool> shown = CreditRows(machine);

  TestMachine drawing;
  platform::MachineScope scope(drawing);
  support::OpenGraphics();
  graphics::OutTextXY(50, 470, Credit);
  EXPECT_EQ(shown, CreditRows(drawing)) << "the line in the 8x8 font from (50, 470)";
  graphics::CloseGraph();
  EXPECT_LE(50 + 8 * Credit.size(), 640U) << "its last character ends inside the screen";
}

}  // namespace

namespace {

// The player's steps come inside the PC's sleeps; each answer wait and the closing wait
// for Enter must sleep until the player acts, with no deadline to wake for.
TEST(Game, TheAnswerWaitsAndTheClosingWaitSleepUntilThePlayerActs) {
  TestMachine machine;
  std::vector<bool> withoutDeadline;
  const auto look = [&machine, &withoutDeadline] { withoutDeadline.push_back(!machine.Sleeps().back().until); };
  for (const char answer : AllRight()) {
    machine.Do(look).Key(static_cast<std::uint8_t>(answer));
  }
  machine.Do(look).Key(platform::key::Enter);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(withoutDeadline, std::vector<bool>(14, true));
}

}  // namespace
