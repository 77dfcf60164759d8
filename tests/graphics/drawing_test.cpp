#include <gtest/gtest.h>

#include <vector>

#include "graphics/graph.h"
#include "support/graphics_fixture.h"

namespace {

using graphics::Bar;
using graphics::Bar3D;
using graphics::ClearViewPort;
using graphics::Line;
using graphics::SetColor;
using graphics::SetFillStyle;
using graphics::SetViewPort;
using graphics::SolidFill;

class DrawingTest : public support::GraphicsTest {};

TEST_F(DrawingTest, StartsWithTheDefaults) {
  EXPECT_EQ(graphics::GetMaxX(), 639);
  EXPECT_EQ(graphics::GetMaxY(), 479);
  // A bar whose corners coincide still fills one pixel, since both edges belong to it.
  Bar(0, 0, 0, 0);
  EXPECT_EQ(At(0, 0), 15) << "solid fill in white";
  Line(5, 5, 6, 5);
  EXPECT_EQ(At(5, 5), 15) << "colour 15";
  EXPECT_EQ(At(1, 1), 0) << "black screen";
}

// With the origin at (100, 100), the bar at -10 lands on 90. The second bar runs from x 635 to 800
// and from y 100 to 500, so it is cut at 639 and 479, well past the viewport's own edges at 630
// and 450.
TEST_F(DrawingTest, ViewportMovesTheOriginAndCutsOnlyAtTheScreenEdges) {
  SetViewPort(100, 100, 630, 450, graphics::ClipOff);
  SetFillStyle(SolidFill, 4);
  Bar(-10, -10, -10, -10);
  EXPECT_EQ(At(90, 90), 4) << "left of and above the viewport still draws";
  Bar(535, 0, 700, 400);
  EXPECT_EQ(At(639, 100), 4);
  EXPECT_EQ(At(639, 479), 4) << "cut at the screen's corner";
  SetColor(2);
  // This runs from screen x -100 to 100 on row 100; the part left of the screen is dropped and
  // pixel 0 is still drawn.
  Line(-200, 0, 0, 0);
  EXPECT_EQ(At(0, 100), 2);
  EXPECT_EQ(At(100, 100), 2);
}

TEST_F(DrawingTest, ClearViewPortBlackensOnlyTheViewportAndKeepsTheFill) {
  SetFillStyle(SolidFill, 12);
  Bar(0, 0, 639, 479);
  SetViewPort(100, 100, 630, 450, graphics::ClipOff);
  // The pixels checked lie on the viewport's corners and one step outside them, which catches an
  // edge that is off by one.
  ClearViewPort();
  EXPECT_EQ(At(100, 100), 0);
  EXPECT_EQ(At(630, 450), 0);
  EXPECT_EQ(At(99, 100), 12);
  EXPECT_EQ(At(631, 450), 12);
  EXPECT_EQ(At(630, 451), 12);
  // The origin of the viewport is screen pixel (100, 100), which was just cleared, so the 12 found
  // there comes from this bar.
  Bar(0, 0, 0, 0);
  EXPECT_EQ(At(100, 100), 12) << "fill colour unchanged";
}

TEST_F(DrawingTest, BarIncludesItsEdgesAndBar3DOutlinesThem) {
  SetFillStyle(SolidFill, 12);
  Bar(10, 10, 13, 13);
  for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, int>>{
           {10, 10, 12}, {13, 13, 12}, {9, 10, 0}, {14, 13, 0}, {10, 9, 0}, {13, 14, 0}}) {
    EXPECT_EQ(At(x, y), colour) << x << "," << y;
  }
  SetColor(15);
  // The outline takes the drawing colour and lies on the box's own edges, so the fill shows from
  // 123 to 134 across. With depth 0 nothing is drawn to the right of 135 or below 189.
  Bar3D(122, 176, 135, 189, 0, false);
  for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, int>>{{122, 176, 15},
                                                                           {135, 176, 15},
                                                                           {122, 189, 15},
                                                                           {135, 189, 15},
                                                                           {128, 176, 15},
                                                                           {122, 182, 15},
                                                                           {123, 177, 12},
                                                                           {134, 188, 12},
                                                                           {136, 182, 0},
                                                                           {128, 190, 0}}) {
    EXPECT_EQ(At(x, y), colour) << x << "," << y;
  }
}

TEST_F(DrawingTest, LinesDrawBothEndPointsAndEveryStep) {
  SetColor(15);
  Line(22, 176, 35, 189);  // the cross over an answer box
  for (int i = 0; i <= 13; ++i) {
    EXPECT_EQ(At(22 + i, 176 + i), 15);
  }
  Line(22, 189, 35, 176);
  for (int i = 0; i <= 13; ++i) {
    EXPECT_EQ(At(22 + i, 189 - i), 15);
  }
  // Three columns are spread over 21 rows, so the line must advance by row. The count below looks
  // one column beyond each end and fails on a gap as well as on a doubled pixel.
  Line(300, 10, 303, 30);  // steep: one pixel every row
  for (int y = 10; y <= 30; ++y) {
    int inked = 0;
    for (int x = 299; x <= 304; ++x) {
      inked += At(x, y) == 15 ? 1 : 0;
    }
    EXPECT_EQ(inked, 1) << "row " << y;
  }
  EXPECT_EQ(At(300, 10), 15);
  EXPECT_EQ(At(303, 30), 15);
}

TEST_F(DrawingTest, PaletteChangesShowOnWhatIsAlreadyDrawn) {
  // Each entry is drawn in the column of its own number, so the pixel can be read again after a
  // palette change without being redrawn.
  const auto colourOf = [this](int entry) {
    SetFillStyle(SolidFill, entry);
    Bar(entry, 0, entry, 0);
    return machine_.PixelColour(entry, 0);
  };
  // The standard colours of the 16-colour mode, 6-bit values expanded to 8 bits.
  const std::vector<std::uint32_t> standard = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                                               0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                               0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
  for (int entry = 0; entry < 16; ++entry) {
    EXPECT_EQ(colourOf(entry), standard[static_cast<std::size_t>(entry)]) << "entry " << entry;
  }
  graphics::SetPalette(10, 10);
  graphics::SetRGBPalette(10, 0, 32, 0);
  EXPECT_EQ(machine_.PixelColour(10, 0), 0xFF008200U) << "(0, 32, 0) on the 6-bit scale";
  // The components expand as 63 to FF, 40 to A2 and 7 to 1C. The pixel in column 11 was drawn
  // earlier and changes through its register alone.
  graphics::SetRGBPalette(59, 63, 40, 7);
  EXPECT_EQ(machine_.PixelColour(11, 0), 0xFFFFA21CU) << "entry 11 shows register 59";
}

// The pairs fit v * 255 / 63 rounded to the nearest whole number. The value 51 tells this from
// repeating the top bits: 206.4 rounds to 206, where (51 << 2) | (51 >> 4) would give 207.
TEST(ColourComponent, SixBitValuesExpandToTheFullRange) {
  // The standard colours' 21 and 42 become 85 and 170; the ends reach 0 and 255.
  for (const auto& [sixBit, eightBit] : std::vector<std::pair<std::uint8_t, int>>{
           {0, 0}, {1, 4}, {2, 8}, {21, 85}, {32, 130}, {40, 162}, {42, 170}, {51, 206}, {62, 251}, {63, 255}}) {
    EXPECT_EQ(platform::ExpandColourComponent(sixBit), eightBit) << int{sixBit};
  }
  // A strict rise over the whole range means that no two 6-bit values end up as the same shade.
  for (std::uint8_t v = 1; v < 64; ++v) {
    EXPECT_GT(platform::ExpandColourComponent(v), platform::ExpandColourComponent(v - 1)) << int{v};
  }
}

TEST(GraphicsNotOpen, TheFirstDrawingCallEndsTheProgramWithTheLibrarysMessage) {
  platform::TestMachine machine(platform::TestMachine::Setup{.graphicsModeStarts = false});
  platform::MachineScope scope(machine);
  support::OpenGraphics();
  graphics::SetPalette(10, 10);
  EXPECT_EQ(machine.ConsoleOutput(), "");
  try {
    SetFillStyle(SolidFill, 9);
    FAIL() << "drawing went on without graphics";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 1);
  }
  EXPECT_EQ(machine.ConsoleOutput(), "Graphics error: graphics not initialized (use InitGraph)\n");
}

TEST(GraphicsNotOpen, AnUnregisteredDriverIsNotFound) {
  platform::TestMachine machine;
  platform::MachineScope scope(machine);
  graphics::InitGraphicsLibrary();
  std::int16_t driver = graphics::VgaDriver;
  std::int16_t mode = graphics::VgaHighMode;
  graphics::InitGraph(driver, mode, "--");
  EXPECT_THROW(graphics::Bar(0, 0, 1, 1), platform::ProgramEnd);
  EXPECT_FALSE(machine.InGraphicsMode());
}

}  // namespace
