/*
 * Follows the lines of text that platform::TextOnScreen() reports after text is drawn and part of
 * the screen is then filled, cleared or opened again. Each test draws through the graphics calls,
 * disturbs the screen, and compares the whole list from TakeAllLines with what should be left. The
 * parameter picks the font for the first test only; the plain tests share the fixture but have no
 * parameter, so they must not call GetParam.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "graphics/graph.h"
#include "graphics/stroked_font.h"
#include "platform/video_memory.h"
#include "speech/screen_text.h"
#include "support/graphics_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class TextOnScreenTest : public support::GraphicsTest, public testing::WithParamInterface<bool> {
 protected:
  // The smallest box around what is not black.
  [[nodiscard]] platform::ScreenBox DrawnBox() const {
    // The box starts reversed so that the first lit pixel sets all four sides: a lone pixel at (5,
    // 7) gives {5, 7, 5, 7}. A black screen leaves it reversed, so the caller asks Empty() before
    // using the corners.
    platform::ScreenBox box{platform::ScreenWidth, platform::ScreenHeight, -1, -1};
    for (int y = 0; y < platform::ScreenHeight; ++y) {
      for (int x = 0; x < platform::ScreenWidth; ++x) {
        if (At(x, y) != 0) {
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
      }
    }
    return box;
  }
};

// A fill that reaches any corner of what the text drew takes the text away; the fills a
// program makes around a text it placed at (x, y) (the lines above it, the next row 24
// pixels down, an answer box to its left) do not.
TEST_P(TextOnScreenTest, TheTextIsGoneWhenAFillReachesWhatItDrew) {
  if (GetParam()) {
    graphics::SetTextStyle(graphics::RegisterFont(graphics::BuiltInStrokedFont()), graphics::HorizontalDirection, 1);
  }
  constexpr int X = 160;
  constexpr int Y = 168;
  const auto write = [] {
    // Inside this viewport the text goes to (60, 68), which is (160, 168) on the screen. The
    // viewport is set back afterwards because the bars below are given in screen coordinates.
    graphics::SetViewPort(100, 100, 630, 450, graphics::ClipOff);
    graphics::OutTextXY(X - 100, Y - 100, "Mijn vader heet Geppetto");
    graphics::SetViewPort(0, 0, 639, 479, graphics::ClipOn);
  };
  write();
  const platform::ScreenBox drawn = DrawnBox();
  ASSERT_FALSE(drawn.Empty());
  graphics::SetFillStyle(graphics::SolidFill, 0);
  // The three fills cover rows 0-167, rows 192-479, and an answer box on columns 122-135 and rows
  // 176-189.
  graphics::Bar(0, 0, 639, Y - 1);
  graphics::Bar(0, Y + 24, 639, 479);
  graphics::Bar(X - 38, Y + 8, X - 25, Y + 21);
  EXPECT_EQ(platform::TextOnScreen().TakeAllLines(), Lines{"Mijn vader heet Geppetto"});
  for (const auto& [x, y] : {std::pair{drawn.left, drawn.top}, std::pair{drawn.right, drawn.top},
                             std::pair{drawn.left, drawn.bottom}, std::pair{drawn.right, drawn.bottom}}) {
    // Each corner starts with the line freshly written, so one pixel's fill alone must account for
    // its loss.
    platform::TextOnScreen().Clear();
    write();
    graphics::Bar(x, y, x, y);
    EXPECT_EQ(platform::TextOnScreen().TakeAllLines(), Lines{}) << "a fill at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextOnScreenTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("Stroked") : std::string("EightByEight");
                         });

TEST_F(TextOnScreenTest, ClearingTheViewportTakesAwayItsTextOnly) {
  graphics::OutTextXY(20, 459, "Kies het nummer");
  graphics::SetViewPort(100, 100, 630, 450, graphics::ClipOff);
  graphics::OutTextXY(2, 0, "Wie is je vader?");
  graphics::ClearViewPort();
  EXPECT_EQ(platform::TextOnScreen().TakeAllLines(), Lines{"Kies het nummer"});
}

TEST_F(TextOnScreenTest, GraphicsOpenedAgainHasNoText) {
  graphics::OutTextXY(20, 459, "Kies het nummer");
  graphics::CloseGraph();
  support::OpenGraphics();
  EXPECT_EQ(platform::TextOnScreen().TakeAllLines(), Lines{});
}

}  // namespace
