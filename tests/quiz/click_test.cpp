#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard_buffer.h"
#include "quiz/game_fixture.h"

namespace {

using platform::TestMachine;
using support::BoxWatcher;
using support::PlayGame;

// Right answers to questions 1 and 2, so that question 3 (four answers, the second
// right) waits; then a click step, a key to answer if the click did not, and Escape.
std::vector<std::string> EventsAtQuestion3(const std::function<void(TestMachine&)>& click) {
  TestMachine machine;
  BoxWatcher watcher(machine);
  machine.Type("32");
  click(machine);
  machine.Key('3').Key(platform::key::Escape);
  EXPECT_EQ(PlayGame(machine), 0);
  std::vector<std::string> events = watcher.Events();
  events.erase(events.begin(), events.begin() + 2);
  return events;
}

TEST(Clicks, TheZoneBesideEachBoxAnswers) {
  struct Case {
    int x;
    int y;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {123, 176, {"x1", "x3"}},  // row 1, the zone's top-left pixel; the key then answers the next question
      {144, 271, {"x4", "x3"}},  // row 4, the zone's bottom-right pixel
      {130, 200, {"g2", "x3"}},  // row 2: the right answer
      {122, 180, {"x3"}},        // the box's left edge is not in the zone
      {145, 180, {"x3"}},        // one pixel right of the zone
      {130, 170, {"x3"}},        // level with the question: row 0
      {130, 300, {"x3"}},        // below the last row: row 6 does not exist here
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventsAtQuestion3([&c](TestMachine& m) { m.Click(c.x, c.y); }), c.events) << c.x << "," << c.y;
  }
}

TEST(Clicks, TheAnswerIsWhereTheCursorIsWhenTheClickIsNoticed) {
  // Clicked in row 1's zone, moved out before the click was decoded: nothing answers.
  EXPECT_EQ(EventsAtQuestion3([](TestMachine& m) { m.Click(130, 180).AtNextPoll().MoveMouse(300, 180); }),
            (std::vector<std::string>{"x3"}));
  // Clicked outside, moved into row 2's zone before it was decoded: row 2 answers.
  EXPECT_EQ(EventsAtQuestion3([](TestMachine& m) { m.Click(300, 200).AtNextPoll().MoveMouse(130, 200); }),
            (std::vector<std::string>{"g2", "x3"}));
}

TEST(Clicks, AKeyAfterTheClickDecides) {
  EXPECT_EQ(EventsAtQuestion3([](TestMachine& m) { m.Click(130, 180).AtNextPoll().Key('4'); }),
            (std::vector<std::string>{"x4", "x3"}));
}

TEST(Clicks, ClicksBesideEmptyRowsAreDropped) {
  TestMachine machine;
  BoxWatcher watcher(machine);
  machine.Type("32243");
  // Question 6 has two answers: rows 3 to 6 are blank.
  for (int row = 3; row <= 6; ++row) {
    machine.Click(support::ClickX, support::ClickY(row));
  }
  machine.Click(support::ClickX, support::ClickY(2)).Key(platform::key::Escape);
  EXPECT_EQ(PlayGame(machine), 0);
  ASSERT_EQ(watcher.Events().size(), 6U);
  EXPECT_EQ(watcher.Events().back(), "g2");
}

TEST(Clicks, TheRightButtonDoesNotAnswer) {
  EXPECT_EQ(EventsAtQuestion3([](TestMachine& m) { m.Click(130, 200, platform::MouseDriver::Right); }),
            (std::vector<std::string>{"x3"}));
}

TEST(Mouse, TheCursorShowsOnlyWhileTheQuizWaitsForAnAnswer) {
  TestMachine machine;
  std::vector<bool> visible;
  const auto look = [&machine, &visible] { visible.push_back(machine.CursorVisible()); };
  machine.Do(look).Key('3').DuringPause().Do(look).Do(look).Key('2');
  machine.Key(platform::key::Escape);
  EXPECT_EQ(PlayGame(machine), 0);
  EXPECT_EQ(visible, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(machine.CursorVisible());
}

// The instruction line at screen (20, 459): its last letter ends at x 578 with a
// mouse and at x 274 without one.
bool InkOnInstructionLineFrom(const TestMachine& machine, int left) {
  for (int y = 459; y < 467; ++y) {
    for (int x = left; x < 600; ++x) {
      if (machine.PixelIndex(x, y) == 15) {
        return true;
      }
    }
  }
  return false;
}

TEST(Mouse, TheInstructionLineNamesTheMouseOnlyWhenThereIsOne) {
  for (const bool mouse : {true, false}) {
    TestMachine machine(TestMachine::Setup{.mouse = mouse});
    bool longLine = false;
    bool shortLine = false;
    machine.Do([&] {
      longLine = InkOnInstructionLineFrom(machine, 500);
      shortLine = InkOnInstructionLineFrom(machine, 200);
    });
    machine.Key(platform::key::Escape);
    EXPECT_EQ(PlayGame(machine), 0);
    EXPECT_EQ(longLine, mouse);
    EXPECT_TRUE(shortLine);
  }
}

}  // namespace
