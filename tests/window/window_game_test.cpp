/*
 * Plays the whole quiz in a real window on a virtual X server, once from the keyboard and once per
 * desktop size with the mouse. A test starts its own session, waits until the first question
 * stands, and then judges the game by pixel colours and by whether the pointer shows. Each step
 * must be seen on the screen before the next input depends on it. Both ways end at the closing
 * texts, where Return must end the game with exit code 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "window_harness.h"

namespace {

using support::RightAnswers;
using window_test::BoxShows;
using window_test::ClosingTextsShown;
using window_test::milliseconds;
using window_test::TobbelSession;
using window_test::WaitUntil;

TEST(WholeGame, ThirteenDigitKeysAndEnterPlayItToTheEnd) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{100, 100}, {630, 100}, {100, 450}, {630, 450}}}) {
    EXPECT_EQ(session.ScreenColour(x, y), window_test::Black) << "question area corner " << x << "," << y;
  }
  EXPECT_TRUE(BoxShows(session, 1, window_test::LightRed));
  session.CaptureWindow()->Save("window_game_first_question");

  session.PressKeys({"3"});
  ASSERT_TRUE(WaitUntil([&] { return BoxShows(session, 3, window_test::Green); }, milliseconds(3000)))
      << "the right answer turns its box green";
  session.CaptureWindow()->Save("window_game_right_answer");

  // The rest at once: keys typed during the animations wait in the keyboard buffer.
  session.PressKeys(window_test::RightAnswerKeys(1));
  // One limit covers twelve answers with their animations, hence far more than the three seconds
  // of a single answer.
  ASSERT_TRUE(WaitUntil([&] { return ClosingTextsShown(session); }, milliseconds(15000)));
  session.CaptureWindow()->Save("window_game_closing");
  session.PressKeys({"Return"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

class ClickGame : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ClickGame, ThirteenClicksPlayItToTheEnd) {
  const auto [desktopWidth, desktopHeight] = GetParam();
  TobbelSession session(TOBBEL_BINARY, desktopWidth, desktopHeight);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  // The measured scale goes into the picture names, so the two desktops don't overwrite each
  // other's files.
  const std::string name = "window_clicks_" + std::to_string(session.ScreenPlacement()->scale) + "x";
  for (std::size_t q = 0; q < RightAnswers().size(); ++q) {
    const int row = RightAnswers()[q];
    // The quiz forgets presses made before it waits: click only once it shows the pointer.
    session.PointAtScreen(support::ClickX, support::ClickY(row));
    ASSERT_TRUE(WaitUntil([&] { return session.PointerShown(); }, milliseconds(3000))) << "question " << q + 1;
    session.ClickScreen(support::ClickX, support::ClickY(row));
    ASSERT_TRUE(WaitUntil([&] { return BoxShows(session, row, window_test::Green); }, milliseconds(3000)))
        << "question " << q + 1;
    // Looked at once, without waiting: the pointer must already be gone when the box is green.
    EXPECT_FALSE(session.PointerShown()) << "hidden while the answer is judged, question " << q + 1;
    // Counted from 0, so these are questions 1 and 13.
    if (q == 0 || q == 12) {
      session.CaptureWindow()->Save(name + "_question_" + std::to_string(q + 1));
    }
    // The next right answer may be in the same row, where a box still green would pass for its
    // answer.
    ASSERT_TRUE(WaitUntil([&] { return !BoxShows(session, row, window_test::Green); }, milliseconds(6000)));
  }
  ASSERT_TRUE(WaitUntil([&] { return ClosingTextsShown(session); }, milliseconds(6000)));
  session.PressKeys({"Return"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ClickGame, testing::Values(std::pair{1024, 768}, std::pair{1600, 1200}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& param) {
                           return param.param.first == 1024 ? std::string("scale1") : std::string("scale2");
                         });

}  // namespace
