// The game on a Wayland compositor, as a player of a Wayland desktop has it: in a window
// with a title bar (the libdecor plugin's), played with keys and clicks, on a scaled
// desktop in the display's own pixels, and never smaller than the screen on GNOME's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

#include "mutter_harness.h"
#include "weston_harness.h"

namespace {

using window_test::Area;
using window_test::BoxShows;
using window_test::ClosingTextsShown;
using window_test::Colour;
using window_test::HeadlessMutter;
using window_test::Image;
using window_test::milliseconds;
using window_test::MinimumSize;
using window_test::TracedMinimum;
using window_test::WaitUntil;
using window_test::Weston;
using window_test::WestonGame;

constexpr int TitleBarHeight = 24;

int Brightness(const Colour& colour) { return (colour.red + colour.green + colour.blue) / 3; }

// A title bar along the top of the screen: dark, with the light title in its middle.
bool TitleBarAbove(const Image& output, const Area& screen) {
  if (screen.y < TitleBarHeight) {
    return false;
  }
  bool titled = false;
  for (int y = screen.y - TitleBarHeight; y < screen.y; ++y) {
    if (Brightness(output.At(screen.x + 4, y)) > 40) {
      return false;
    }
    for (int x = screen.x + screen.width / 3; x < screen.x + screen.width * 2 / 3; ++x) {
      titled = titled || Brightness(output.At(x, y)) > 200;
    }
  }
  return titled;
}

bool BoxTurnsGreen(WestonGame& game, int row) {
  return WaitUntil([&] { return BoxShows(game, row, window_test::Green); }, milliseconds(3'000));
}

TEST(Wayland, AWholeGamePlaysInAWindowWithATitleBar) {
  Weston weston(1024, 768, 1);
  WestonGame game(weston, TOBBEL_BINARY);
  ASSERT_TRUE(game.WaitUntilReady()) << game.Game().Errors();
  const std::optional<Image> output = weston.CaptureOutput();
  ASSERT_TRUE(output);
  output->Save("wayland_first_question");
  EXPECT_EQ(game.Scale(), 1);
  EXPECT_TRUE(TitleBarAbove(*output, game.Screen()));

  game.ClickScreen(support::ClickX, support::ClickY(3));
  ASSERT_TRUE(BoxTurnsGreen(game, 3)) << "a click answers the first question";
  // The rest at once: keys typed during the animations wait in the keyboard buffer.
  game.PressKeys(window_test::RightAnswerKeys(1));
  ASSERT_TRUE(WaitUntil([&] { return ClosingTextsShown(game); }, milliseconds(15'000)));
  weston.CaptureOutput()->Save("wayland_closing");
  game.PressKeys({"Return"});
  EXPECT_EQ(game.Game().WaitForExit(milliseconds(10'000)), 0) << game.Game().Errors();
}

TEST(Wayland, TheTitleBarMovesTheWindowAndClosesIt) {
  Weston weston(1024, 768, 1);
  WestonGame game(weston, TOBBEL_BINARY);
  ASSERT_TRUE(game.WaitUntilReady()) << game.Game().Errors();
  const Area before = game.Screen();
  const int barY = before.y - TitleBarHeight / 2;
  window_test::DragMouse(weston.Display(), before.x + 100, barY, 50, 30);
  ASSERT_TRUE(game.WaitUntilReady());
  EXPECT_EQ(game.Screen().x, before.x + 50);
  EXPECT_EQ(game.Screen().y, before.y + 30);
  // The close button sits at the title bar's right end.
  game.ClickOutput(game.Screen().x + game.Screen().width - 17, game.Screen().y - TitleBarHeight / 2);
  EXPECT_EQ(game.Game().WaitForExit(milliseconds(5'000)), 0) << game.Game().Errors();
  EXPECT_EQ(game.Game().Errors(), "");
}

TEST(Wayland, AScaledDesktopShowsWholePixelsOfTheDisplaysOwnPixels) {
  // 1280 x 800 in the desktop's units, two display pixels each: the largest whole scale
  // that leaves room for the title bar and a panel is 3 display pixels.
  Weston weston(1280, 800, 2);
  WestonGame game(weston, TOBBEL_BINARY);
  ASSERT_TRUE(game.WaitUntilReady()) << game.Game().Errors();
  ASSERT_EQ(game.Scale(), 3);
  const Area& screen = game.Screen();
  std::optional<Image> output;
  // Until the compositor has drawn the pointer away in the corner.
  EXPECT_TRUE(WaitUntil(
      [&] {
        output = weston.CaptureOutput();
        for (int y = 0; output && y < screen.height; ++y) {
          for (int x = 0; x < screen.width; ++x) {
            if (!(output->At(screen.x + x, screen.y + y) == output->At(screen.x + x / 3 * 3, screen.y + y / 3 * 3))) {
              return false;
            }
          }
        }
        return output.has_value();
      },
      milliseconds(5'000)))
      << "every screen pixel a square of 3 x 3 display pixels, none blurred";
  ASSERT_TRUE(output);
  output->Save("wayland_scaled_first_question");
  game.ClickScreen(support::ClickX, support::ClickY(3));
  EXPECT_TRUE(BoxTurnsGreen(game, 3)) << "a click lands on the screen pixel under it";
  game.PressKeys({"Escape"});
  EXPECT_EQ(game.Game().WaitForExit(milliseconds(5'000)), 0) << game.Game().Errors();
}

bool HoldsTheScreen(const MinimumSize& minimum) { return minimum.width >= 640 && minimum.height >= 480; }

TEST(Wayland, OnGnomeTheWindowIsNeverSmallerThanTheScreenFromItsFirstPicture) {
  HeadlessMutter mutter(1920, 1080);
  window_test::Process game(TOBBEL_BINARY, mutter.TracedClientEnvironment());
  // Once shown, the window is made active, and the title bar asks its smallest size again.
  ASSERT_TRUE(WaitUntil([&] { return !window_test::TraceMinimum(game.Errors()).since.empty(); }, milliseconds(10'000)))
      << game.Errors().substr(0, 4'000);
  game.Signal(SIGINT);
  EXPECT_EQ(game.WaitForExit(milliseconds(5'000)), 255);
  const TracedMinimum traced = window_test::TraceMinimum(game.Errors());
  ASSERT_TRUE(traced.atFirstPicture) << "a smallest size is asked before the first picture";
  EXPECT_TRUE(HoldsTheScreen(*traced.atFirstPicture))
      << traced.atFirstPicture->width << " x " << traced.atFirstPicture->height;
  for (const MinimumSize& minimum : traced.since) {
    EXPECT_TRUE(HoldsTheScreen(minimum)) << minimum.width << " x " << minimum.height << " asked later";
  }
}

}  // namespace
