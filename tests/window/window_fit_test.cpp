// The screen filling the window in its shape (--fit, or F10 while playing), at scales
// that are not whole: the picture with its soft edges, and clicks landing on the pixel
// under the pointer; and by itself where whole pixels would leave much of it empty.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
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
using window_test::WindowManager;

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
  const std::optional<Image> screen = session.CaptureScreenAtScale1();
  ASSERT_TRUE(screen);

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

// A laptop's 1366x768 desktop is too small for scale 2: the window opens as large as the
// usable area allows in the screen's shape, and full screen fills the display's height;
// F10 still switches to whole pixels and back.
class LaptopDesktop : public testing::TestWithParam<WindowManager> {};

TEST_P(LaptopDesktop, OpensFilledAndFullScreenFillsTheDisplay) {
  const std::string name = GetParam() == WindowManager::Openbox ? "Openbox" : "IceWm";
  TobbelSession session(TOBBEL_BINARY, 1366, 768, SessionSetup{.manager = GetParam()});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  const std::optional<Size> opened = session.WindowSize();
  ASSERT_TRUE(opened);
  session.CaptureWindow()->Save("window_laptop_opened_" + name);
  const std::optional<Image> screen = session.CaptureScreenAtScale1();
  ASSERT_TRUE(screen);
  session.ResizeWindow(opened->width, opened->height);
  EXPECT_TRUE(ShowsScreenAt(session, *opened, *screen, "window_laptop_window_" + name));
  EXPECT_EQ(session.ScreenPlacement()->width, opened->width) << "the screen fills the window";

  session.PressKeys({"F11"});
  EXPECT_TRUE(ShowsScreenAt(session, window_test::Area{0, 0, 1366, 768}, *screen, "window_laptop_full_screen_" + name));
  const std::optional<TobbelSession::Placement> full = session.ScreenPlacement();
  ASSERT_TRUE(full);
  std::cout << name << ": opened " << opened->width << "x" << opened->height << ", full screen " << full->width << "x"
            << full->height << " at " << full->left << "," << full->top << "\n";
  EXPECT_EQ(full->height, 768);
  EXPECT_EQ(full->width, 1024);
  // F10: whole pixels, letterboxed in black; F10 again: filling, as before.
  session.SwitchFit();
  EXPECT_TRUE(ShowsScreenAt(session, window_test::Area{0, 0, 1366, 768}, *screen,
                            "window_laptop_full_screen_whole_pixels_" + name));
  EXPECT_EQ(session.ScreenPlacement()->width, 640);
  session.SwitchFit();
  EXPECT_TRUE(ShowsScreenAt(session, window_test::Area{0, 0, 1366, 768}, *screen, "window_laptop_full_screen_" + name));
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Managers, LaptopDesktop, testing::Values(WindowManager::Openbox, WindowManager::IceWm),
                         [](const testing::TestParamInfo<WindowManager>& param) {
                           return param.param == WindowManager::Openbox ? "Openbox" : "IceWm";
                         });

// icewm lets a window be made smaller than the smallest size it asks for: the whole
// screen shows in it, shrunk in its shape, and plays on.
TEST(SmallWindow, ShowsTheWholeScreenShrunkAndPlaysOn) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768, SessionSetup{.manager = WindowManager::IceWm});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  const std::optional<Image> screen = session.CaptureScreenAtScale1();
  ASSERT_TRUE(screen);
  session.ResizeWindow(200, 150);
  ASSERT_TRUE(ShowsScreenAt(session, Size{200, 150}, *screen, "window_small_200x150"));
  const std::optional<TobbelSession::Placement> placement = session.ScreenPlacement();
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->width, 200);
  EXPECT_EQ(placement->height, 150);

  // The first question's three boxes, and the puppet: its face, hands and legs in skin.
  for (int row = 1; row <= 3; ++row) {
    EXPECT_TRUE(window_test::BoxShows(session, row, window_test::LightRed)) << "box " << row;
  }
  const std::optional<Image> shown = session.CaptureWindow();
  ASSERT_TRUE(shown);
  constexpr window_test::Colour Skin{255, 206, 134};
  int skin = 0;
  for (int y = 0; y < shown->height; ++y) {
    for (int x = 0; x < 40; ++x) {
      skin += shown->At(x, y) == Skin ? 1 : 0;
    }
  }
  EXPECT_GT(skin, 20) << "window pixels wholly in the puppet's skin";

  // A key answers, and a click lands where the pointer is.
  session.PressKeys({"3"});
  EXPECT_TRUE(window_test::WaitUntil([&] { return window_test::BoxShows(session, 3, window_test::Green); },
                                     milliseconds(3'000)))
      << "3 answers the first question rightly";
  EXPECT_TRUE(window_test::WaitUntil([&] { return window_test::BoxCleared(session, 3); }, milliseconds(5'000)));
  session.ClickScreen(support::ClickX, support::ClickY(2));
  EXPECT_TRUE(window_test::WaitUntil([&] { return window_test::BoxShows(session, 2, window_test::Green); },
                                     milliseconds(3'000)))
      << "the click answers 2, the second question's right answer";
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
