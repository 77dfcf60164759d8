// The window on desktops as players have them: under real window managers, with a
// taskbar, without any window manager, and in the taskbar's list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/png_file.h"
#include "window_harness.h"

namespace {

using window_test::Area;
using window_test::Image;
using window_test::milliseconds;
using window_test::SessionSetup;
using window_test::ShowsScreenAt;
using window_test::Size;
using window_test::TobbelSession;
using window_test::WindowManager;

std::string ManagerName(WindowManager manager) {
  switch (manager) {
    case WindowManager::Openbox: return "Openbox";
    case WindowManager::IceWm: return "IceWm";
    case WindowManager::Mutter: return "Mutter";
    case WindowManager::KWin: return "KWin";
    case WindowManager::Absent: break;
  }
  return "NoWindowManager";
}

// The frame around the window's inside, as the window manager says it put it there.
Area FrameArea(TobbelSession& session, const Area& inside) {
  const std::vector<long> extents = session.Desktop().Property(session.Window(), "_NET_FRAME_EXTENTS");
  if (extents.size() != 4) {
    return inside;
  }
  const auto [left, right, top, bottom] =
      std::array<int, 4>{static_cast<int>(extents[0]), static_cast<int>(extents[1]), static_cast<int>(extents[2]),
                         static_cast<int>(extents[3])};
  return {inside.x - left, inside.y - top, inside.width + left + right, inside.height + top + bottom};
}

// The desktop without its panels, as the window manager says it is.
Area WorkArea(window_test::XDisplay& desktop) {
  const std::vector<long> workArea = desktop.Property(desktop.Root(), "_NET_WORKAREA");
  if (workArea.size() >= 4) {
    return {static_cast<int>(workArea[0]), static_cast<int>(workArea[1]), static_cast<int>(workArea[2]),
            static_cast<int>(workArea[3])};
  }
  const std::optional<Size> screen = desktop.WindowSize(desktop.Root());
  return {0, 0, screen->width, screen->height};
}

// The first question as the window shows it at scale 1: the screen itself.
std::optional<Image> ScreenAtScale1(TobbelSession& session) {
  std::optional<Image> screen = session.CaptureWindow();
  if (!screen || screen->width != 640 || screen->height != 480) {
    return std::nullopt;
  }
  return screen;
}

// Drags the bottom-right corner of the window's frame by (dx, dy), as a player resizes it:
// on the frame's edge, or where it has none (GNOME's and KDE's), just outside it, where
// the window manager takes the pointer for resizing.
void DragFrameCorner(TobbelSession& session, int dx, int dy) {
  const std::optional<Area> inside = session.WindowArea();
  if (!inside) {
    return;
  }
  const Area frame = FrameArea(session, *inside);
  const bool edged = frame.x + frame.width > inside->x + inside->width;
  const int grip = edged ? -2 : 2;
  window_test::DragMouse(session.Server().Display(), frame.x + frame.width + grip, frame.y + frame.height + grip, dx,
                         dy);
}

bool SizeBecomes(TobbelSession& session, const Size& size) {
  return window_test::WaitUntil([&] { return session.WindowSize() == size; }, milliseconds(5'000));
}

// Drags the corner by (dx, dy) and waits for the window to become `size`. GNOME's window
// manager ignores a drag while it is still bringing a new window in: the drag is made
// again until the size changes.
bool DraggedTo(TobbelSession& session, int dx, int dy, const Size& size) {
  const std::optional<Size> before = session.WindowSize();
  for (int attempt = 0; attempt < 10; ++attempt) {
    DragFrameCorner(session, dx, dy);
    if (window_test::WaitUntil([&] { return session.WindowSize() != before; }, milliseconds(500))) {
      return SizeBecomes(session, size);
    }
  }
  return false;
}

// The first question fills the window: its corners are the screen's.
bool IsTheWholeScreen(const std::optional<Image>& window) {
  return window && window->width == 640 && window->height == 480 && !(window->At(0, 0) == window_test::Black) &&
         !(window->At(639, 479) == window_test::Black) &&
         window->At(support::BoxCentreX, support::BoxCentreY(1)) == window_test::LightRed;
}

class WindowManagerMinimum : public testing::TestWithParam<WindowManager> {};

TEST_P(WindowManagerMinimum, KeepsTheWindowLargeEnoughForTheWholeScreen) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768, SessionSetup{.manager = GetParam()});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  EXPECT_EQ(session.Desktop().MinimumSize(session.Window()), (Size{640, 480}));
  ASSERT_TRUE(DraggedTo(session, 100, 60, Size{740, 540})) << "the drag makes the window larger";
  EXPECT_TRUE(DraggedTo(session, -400, -300, Size{640, 480})) << "and smaller down to the whole screen";
  // The game redraws the window after the manager's last resize, a moment later.
  EXPECT_TRUE(window_test::WaitUntil([&] { return IsTheWholeScreen(session.CaptureWindow()); }, milliseconds(5'000)))
      << "the window shows the whole screen";
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerMinimum,
                         testing::Values(WindowManager::Openbox, WindowManager::IceWm, WindowManager::Mutter,
                                         WindowManager::KWin),
                         [](const testing::TestParamInfo<WindowManager>& param) { return ManagerName(param.param); });

struct PlacementCase {
  const char* name;
  WindowManager manager;
  Size desktop;
  int scale;
};

void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.name; }

class WindowPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, OpensInsideTheUsableAreaWithItsFrameCentredThere) {
  const PlacementCase& param = GetParam();
  TobbelSession session(TOBBEL_BINARY, param.desktop.width, param.desktop.height,
                        SessionSetup{.manager = param.manager});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  const std::optional<Area> inside = session.WindowArea();
  ASSERT_TRUE(inside);
  const Area frame = FrameArea(session, *inside);
  const Area usable = WorkArea(session.Desktop());
  std::cout << param.name << ": usable " << testing::PrintToString(usable) << ", frame "
            << testing::PrintToString(frame) << ", inside " << testing::PrintToString(*inside) << "\n";
  if (const std::optional<Image> desktop =
          session.Desktop().Capture(session.Desktop().Root(), 0, 0, param.desktop.width, param.desktop.height)) {
    desktop->Save(std::string("desktop_placement_") + param.name);
  }
  EXPECT_TRUE(usable.Contains(frame));
  EXPECT_NEAR(frame.x - usable.x, usable.x + usable.width - (frame.x + frame.width), 1);
  EXPECT_NEAR(frame.y - usable.y, usable.y + usable.height - (frame.y + frame.height), 1);
  EXPECT_EQ(session.WindowSize(), (Size{640 * param.scale, 480 * param.scale}));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowPlacement,
    testing::Values(PlacementCase{"TaskbarOn1280x1024", WindowManager::IceWm, {1280, 1024}, 1},
                    PlacementCase{"TaskbarOn1600x1200", WindowManager::IceWm, {1600, 1200}, 2},
                    PlacementCase{"FrameOn1280x1024", WindowManager::Openbox, {1280, 1024}, 1},
                    PlacementCase{"GnomeOn1024x768", WindowManager::Mutter, {1024, 768}, 1},
                    // KWin tells the frame only once the window shows: a title bar and no
                    // edges, which leave room for twice the screen.
                    PlacementCase{"KdeOn800x600", WindowManager::KWin, {800, 600}, 1},
                    PlacementCase{"KdeOn1280x1024", WindowManager::KWin, {1280, 1024}, 2},
                    PlacementCase{"NoWindowManagerOn1280x1024", WindowManager::Absent, {1280, 1024}, 2}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

class FullScreenToggle : public testing::TestWithParam<WindowManager> {};

TEST_P(FullScreenToggle, CoversTheDesktopAndGoesBackExactly) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768, SessionSetup{.manager = GetParam()});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  const std::optional<Image> screen = ScreenAtScale1(session);
  ASSERT_TRUE(screen);
  const std::optional<Area> windowed = session.WindowArea();
  ASSERT_TRUE(windowed);
  const std::string name = "window_full_screen_" + ManagerName(GetParam());
  for (const std::vector<std::string>& keys : {std::vector<std::string>{"F11"}, {"alt+Return"}}) {
    session.PressKeys(keys);
    EXPECT_TRUE(ShowsScreenAt(session, Area{0, 0, 1024, 768}, *screen, name)) << keys[0];
    session.PressKeys(keys);
    EXPECT_TRUE(ShowsScreenAt(session, *windowed, *screen, name + "_back")) << keys[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Managers, FullScreenToggle,
                         testing::Values(WindowManager::Absent, WindowManager::Openbox, WindowManager::IceWm,
                                         WindowManager::Mutter, WindowManager::KWin),
                         [](const testing::TestParamInfo<WindowManager>& param) { return ManagerName(param.param); });

TEST(WindowIcon, IsTheDesktopEntrysHeadIcon) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  const std::optional<tools::PngPicture> icon = tools::ReadPng(TOBBEL_WINDOW_ICON);
  ASSERT_TRUE(icon) << TOBBEL_WINDOW_ICON;
  // Width, height, then the pixels as 0xAARRGGBB.
  const std::vector<long> property = session.Desktop().Property(session.Window(), "_NET_WM_ICON");
  ASSERT_GE(property.size(), 2U) << "the window has no icon";
  EXPECT_EQ(property[0], icon->width);
  EXPECT_EQ(property[1], icon->height);
  std::vector<std::uint32_t> pixels;
  for (std::size_t i = 2; i < property.size(); ++i) {
    pixels.push_back(static_cast<std::uint32_t>(property[i]));
  }
  EXPECT_EQ(pixels, icon->argb);
}

}  // namespace
