/*
 * Checks the size and position PlaceWindow picks for a new window, given the desktop's usable
 * area, the window's borders and the pixel density. Each row of the table is one desktop with the
 * size expected on it.
 */
#include "platform/window/window_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using platform::FrameBorders;

struct PlacementCase {
  const char* name;
  SDL_Rect usable;
  FrameBorders frame;
  double pixelsPerUnit;
  // In the units of the usable area, not in pixels: the laptop gets 951 by 713 at both densities.
  SDL_Point size;
};

void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.name; }

class OpeningSize : public testing::TestWithParam<PlacementCase> {};

// Whole pixels at scale 2 and more; below that the largest size in the screen's shape,
// unless scale 1 itself fills nine tenths of the room.
TEST_P(OpeningSize, IsTheLargestThatFillsTheUsableArea) {
  const PlacementCase& param = GetParam();
  const platform::WindowPlace place = platform::PlaceWindow(param.usable, param.frame, param.pixelsPerUnit);
  EXPECT_EQ(place.size.x, param.size.x);
  EXPECT_EQ(place.size.y, param.size.y);
  // A window too large for the room may overflow to the right and below, but its left and top
  // edges stay inside.
  EXPECT_GE(place.frame.x, param.usable.x);
  EXPECT_GE(place.frame.y, param.usable.y);
}

// The height loses 24 + 1, so 738 leaves 713, and 713 * 4 / 3 rounds to a width of 951. In 700 by
// 540 the room is 515 high; 480 is over nine tenths of that, so scale 1 stays.
constexpr FrameBorders TitleBar{1, 24, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Desktops, OpeningSize,
    testing::Values(PlacementCase{"Laptop1366x768", {0, 0, 1366, 738}, TitleBar, 1.0, {951, 713}},
                    PlacementCase{"Desktop1920x1080", {0, 0, 1920, 1040}, TitleBar, 1.0, {1280, 960}},
                    PlacementCase{"LaptopAt125Percent", {0, 0, 1366, 738}, TitleBar, 1.25, {951, 713}},
                    PlacementCase{"NearlyTheScreen", {0, 0, 700, 540}, TitleBar, 1.0, {640, 480}},
                    PlacementCase{"SmallerThanTheScreen", {0, 0, 640, 480}, TitleBar, 1.0, {640, 480}}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

}  // namespace
