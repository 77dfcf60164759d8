#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "window_harness.h"

namespace {

using window_test::AnswerBoxX;
using window_test::AnswerBoxY;
using window_test::Colour;
using window_test::Image;
using window_test::milliseconds;
using window_test::Size;
using window_test::TobbelSession;

bool IsBackgroundColour(const std::optional<Colour>& colour) {
  return colour == window_test::LightBlue || colour == window_test::LightRed || colour == window_test::DarkGreen;
}

// Every window pixel of one screen pixel shows the same colour.
bool WholePixels(const Image& image, int scale, int left, int top) {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Colour colour = image.At(left + x * scale, top + y * scale);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          if (!(image.At(left + x * scale + dx, top + y * scale + dy) == colour)) {
            return false;
          }
        }
      }
    }
  }
  return true;
}

struct DesktopCase {
  const char* name;
  Size desktop;
  Size window;
};

void PrintTo(const DesktopCase& desktop, std::ostream* out) { *out << desktop.name; }

class FirstQuestion : public testing::TestWithParam<DesktopCase> {};

TEST_P(FirstQuestion, ShowsAtAWholeScaleOfTheScreenInItsColours) {
  TobbelSession session(TOBBEL_BINARY, GetParam().desktop.width, GetParam().desktop.height);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  EXPECT_EQ(session.WindowSize(), GetParam().window);

  const std::optional<Image> window = session.CaptureWindow();
  ASSERT_TRUE(window);
  window->Save(std::string("window_first_question_") + GetParam().name);
  EXPECT_TRUE(WholePixels(*window, GetParam().window.width / 640, 0, 0));

  EXPECT_PRED1(IsBackgroundColour, session.ScreenColour(639, 0));
  EXPECT_PRED1(IsBackgroundColour, session.ScreenColour(60, 470));
  EXPECT_EQ(session.ScreenColour(620, 440), window_test::Black) << "inside the question area";
  EXPECT_EQ(session.ScreenColour(101, 449), window_test::Black) << "inside the question area";
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(session.ScreenColour(AnswerBoxX, AnswerBoxY(row)), window_test::LightRed) << "answer box " << row;
  }
  EXPECT_EQ(session.ScreenColour(122, 176), window_test::White) << "the first box's edge";
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstQuestion,
                         testing::Values(DesktopCase{"scale1", {1024, 768}, {640, 480}},
                                         DesktopCase{"scale2", {1600, 1200}, {1280, 960}}),
                         [](const testing::TestParamInfo<DesktopCase>& param) {
                           return std::string(param.param.name);
                         });

// The screen in whole pixels, centred, black around it, its first answer box light red.
bool ShowsTheScreen(const Image& window, const TobbelSession::Placement& placement) {
  const int right = placement.left + 640 * placement.scale;
  const int bottom = placement.top + 480 * placement.scale;
  const bool blackAround =
      (placement.left == 0 || window.At(placement.left - 1, window.height / 2) == window_test::Black) &&
      (right == window.width || window.At(right, window.height / 2) == window_test::Black) &&
      (placement.top == 0 || window.At(window.width / 2, placement.top - 1) == window_test::Black) &&
      (bottom == window.height || window.At(window.width / 2, bottom) == window_test::Black);
  const int half = placement.scale / 2;
  return blackAround &&
         window.At(placement.left + AnswerBoxX * placement.scale + half,
                   placement.top + AnswerBoxY(1) * placement.scale + half) == window_test::LightRed &&
         WholePixels(window, placement.scale, placement.left, placement.top);
}

TEST(ResizedWindow, KeepsWholePixelsLetterboxed) {
  TobbelSession session(TOBBEL_BINARY, 1600, 1200);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  for (const Size size : {Size{1500, 1000}, Size{900, 700}, Size{1280, 960}}) {
    const std::string name = "window_resized_" + std::to_string(size.width) + "x" + std::to_string(size.height);
    session.ResizeWindow(size.width, size.height);
    std::optional<Image> window;
    const bool shown = window_test::WaitUntil(
        [&] {
          const std::optional<TobbelSession::Placement> placement = session.ScreenPlacement();
          window = session.CaptureWindow();
          return session.WindowSize() == size && placement && window && ShowsTheScreen(*window, *placement);
        },
        milliseconds(5'000));
    if (window) {
      window->Save(name);
    }
    EXPECT_TRUE(shown) << name;
  }
}

// An answer shows in its box first: green when right, crossed out in white when wrong.
bool Answered(TobbelSession& session) {
  return window_test::WaitUntil(
      [&session] {
        const std::optional<Colour> box = session.ScreenColour(AnswerBoxX, AnswerBoxY(1));
        return box == window_test::Green || box == window_test::White;
      },
      milliseconds(10'000));
}

class AnswerKey : public testing::TestWithParam<std::string> {};

TEST_P(AnswerKey, AnswersTheFirstQuestion) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  session.PressKeys({GetParam()});
  EXPECT_TRUE(Answered(session));
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, AnswerKey, testing::Values("1", "KP_1"),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param == "1" ? std::string("NumberRow") : std::string("Keypad");
                         });

class AnswerClick : public testing::TestWithParam<DesktopCase> {};

TEST_P(AnswerClick, InTheFirstBoxAnswersIt) {
  TobbelSession session(TOBBEL_BINARY, GetParam().desktop.width, GetParam().desktop.height);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  session.ClickScreen(AnswerBoxX, AnswerBoxY(1));
  EXPECT_TRUE(Answered(session));
}

INSTANTIATE_TEST_SUITE_P(Desktops, AnswerClick,
                         testing::Values(DesktopCase{"scale1", {1024, 768}, {640, 480}},
                                         DesktopCase{"scale2", {1600, 1200}, {1280, 960}}),
                         [](const testing::TestParamInfo<DesktopCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(WindowEnd, EscapeAtTheFirstQuestionEndsWithZero) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(WindowEnd, ClosingTheWindowEndsWithZero) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  session.CloseWindow();
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(WindowEnd, CtrlBreakEndsWith255) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  session.PressKeys({"ctrl+Pause"});
  EXPECT_EQ(session.WaitForExit(), 255);
}

class TerminalSignal : public testing::TestWithParam<int> {};

TEST_P(TerminalSignal, EndsWith255) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  session.Game().Signal(GetParam());
  EXPECT_EQ(session.WaitForExit(), 255);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param == SIGINT ? std::string("Interrupt") : std::string("Terminate");
                         });

class NoDisplay : public testing::TestWithParam<std::string> {};

TEST_P(NoDisplay, PrintsTheMessageAndWaitsForALine) {
  window_test::Process game(TOBBEL_BINARY, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  ASSERT_TRUE(window_test::WaitUntil(
      [&game] { return game.Output().find("Druk op ENTER om te stoppen") != std::string::npos; }, milliseconds(10'000)))
      << game.Output() << game.Errors();
  EXPECT_NE(game.Output().find("VGA-kaart"), std::string::npos);
  EXPECT_TRUE(game.Running()) << "it waits for the line";
  game.WriteInput(GetParam());
  game.CloseInput();
  EXPECT_EQ(game.WaitForExit(milliseconds(10'000)), 0);
}

INSTANTIATE_TEST_SUITE_P(Input, NoDisplay, testing::Values("", "\n"),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param.empty() ? std::string("EndOfInput") : std::string("Enter");
                         });

}  // namespace
