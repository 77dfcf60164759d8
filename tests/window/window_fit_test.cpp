// The screen filling the window in its shape (--fit, or F10 while playing), at scales
// that are not whole: the picture with its soft edges, and clicks landing on the pixel
// under the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "window_harness.h"

namespace {

using window_test::Image;
using window_test::milliseconds;
using window_test::SessionSetup;
using window_test::ShowsScreenAt;
using window_test::Size;
using window_test::TobbelSession;

struct FitCase {
  const char* name;
  Size desktop;
  std::function<void(TobbelSession&)> enlarge;
  Size window;
};

void PrintTo(const FitCase& fitCase, std::ostream* out) { *out << fitCase.name; }

class FittedScreen : public testing::TestWithParam<FitCase> {};

TEST_P(FittedScreen, FillsTheWindowSharplyAndTakesClicksWhereTheyLand) {
  const FitCase& param = GetParam();
  TobbelSession session(TOBBEL_BINARY, param.desktop.width, param.desktop.height, SessionSetup{.arguments = {"--fit"}});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  // At 640x480 filling is scale 1: the window is the screen itself.
  const std::optional<Image> screen = session.CaptureWindow();
  ASSERT_TRUE(screen && screen->width == 640 && screen->height == 480);

  param.enlarge(session);
  const std::string name = std::string("window_fit_") + param.name;
  ASSERT_TRUE(ShowsScreenAt(session, param.window, *screen, name));

  // F10: whole pixels, letterboxed in black; F10 again: filling, as before.
  session.SwitchFit();
  EXPECT_TRUE(ShowsScreenAt(session, param.window, *screen, name + "_whole_pixels"));
  EXPECT_EQ(session.ScreenPlacement()->scale, 1);
  session.SwitchFit();
  ASSERT_TRUE(ShowsScreenAt(session, param.window, *screen, name));

  session.ClickScreen(support::ClickX, support::ClickY(3));
  EXPECT_TRUE(window_test::WaitUntil(
      [&] { return session.ScreenColour(support::BoxCentreX, support::BoxCentreY(3)) == window_test::Green; },
      milliseconds(3'000)))
      << "the click answers 3, the right answer";
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, FittedScreen,
    testing::Values(
        FitCase{"FullScreen1024x768", {1024, 768}, [](TobbelSession& s) { s.PressKeys({"F11"}); }, {1024, 768}},
        FitCase{"FullScreen1366x768", {1366, 768}, [](TobbelSession& s) { s.PressKeys({"F11"}); }, {1366, 768}},
        FitCase{"Window900x700", {1024, 768}, [](TobbelSession& s) { s.ResizeWindow(900, 700); }, {900, 700}}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

}  // namespace
