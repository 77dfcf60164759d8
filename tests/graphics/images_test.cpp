#include <gtest/gtest.h>

#include <vector>

#include "graphics/graph.h"
#include "support/graphics_fixture.h"

namespace {

using graphics::GetImage;
using graphics::ImageSize;
using graphics::PutImage;

class ImagesTest : public support::GraphicsTest {
 protected:
  // Paints a box with a colour pattern that differs in every pixel of a row.
  static void PaintPattern(int left, int top, int width, int height) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        platform::Video().Row(top + y)[left + x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
      }
    }
  }

  static std::vector<std::uint8_t> Grab(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> block(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, block.data());
    return block;
  }
};

TEST_F(ImagesTest, SizeIsHeaderPlanesAndClosingBytes) {
  for (const auto& [width, height, bytes] : std::vector<std::tuple<int, int, int>>{
           {75, 208, 8326}, {39, 81, 1626}, {68, 81, 2922}, {25, 5, 86}, {23, 24, 294}, {25, 15, 246}, {8, 1, 10}}) {
    EXPECT_EQ(ImageSize(0, 0, width - 1, height - 1), bytes) << width << "x" << height;
  }
}

TEST_F(ImagesTest, BlockLayoutIsPlanarWithTheLeftmostPixelInTheTopBit) {
  // Colours 8, 4, 2, 1, 15 then black: each plane row has its own bit.
  const std::vector<std::uint8_t> colours = {8, 4, 2, 1, 15, 0, 0, 0, 9};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    platform::Video().Row(0)[i] = colours[i];
  }
  const std::vector<std::uint8_t> block = Grab(0, 0, 8, 0);
  ASSERT_EQ(block.size(), 6U + 4 * 2);
  EXPECT_EQ(block[0], 8);
  EXPECT_EQ(block[1], 0);
  EXPECT_EQ(block[2], 0);
  EXPECT_EQ(block[3], 0);
  const std::vector<std::uint8_t> planes(block.begin() + 4, block.begin() + 12);
  EXPECT_EQ(planes, (std::vector<std::uint8_t>{0b10001000, 0x80, 0b01001000, 0, 0b00101000, 0, 0b00011000, 0x80}));
}

TEST_F(ImagesTest, RoundTripKeepsEveryPixelForWidthsOf8kAnd8kPlus1) {
  for (const int width : {8, 16, 17, 75, 9}) {
    // Away from the edges, and ending on the screen's last column.
    for (const int left : {40, 640 - width}) {
      platform::ResetVideo();
      PaintPattern(left, 30, width, 5);
      const std::vector<std::uint8_t> block = Grab(left, 30, left + width - 1, 34);
      PutImage(200, 300, block.data(), graphics::CopyPut);
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < width; ++x) {
          ASSERT_EQ(At(200 + x, 300 + y), At(left + x, 30 + y)) << "width " << width << " from x " << left;
        }
        EXPECT_EQ(At(200 + width, 300 + y), 0) << "width " << width << ": nothing past the box";
      }
    }
  }
}

TEST_F(ImagesTest, PutImageRefusesBoxesCrossingTheLeftTopOrRightEdge) {
  PaintPattern(0, 0, 20, 10);
  const std::vector<std::uint8_t> block = Grab(0, 0, 19, 9);
  platform::ResetVideo();
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 100}, {100, -1}, {621, 100}}) {
    PutImage(x, y, block.data(), graphics::CopyPut);
  }
  EXPECT_EQ(std::count_if(platform::Video().pixels.begin(), platform::Video().pixels.end(),
                          [](std::uint8_t p) { return p != 0; }),
            0);
  PutImage(620, 475, block.data(), graphics::CopyPut);
  EXPECT_EQ(At(639, 479), (19 * 7 + 4 * 3) % 16) << "the right edge exactly and cut at the bottom";
}

TEST_F(ImagesTest, PositionsAreRelativeToTheViewport) {
  PaintPattern(0, 0, 8, 1);
  graphics::SetViewPort(100, 100, 630, 450, graphics::ClipOff);
  const std::vector<std::uint8_t> block = Grab(-100, -100, -93, -100);
  PutImage(-100, 10, block.data(), graphics::CopyPut);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(At(x, 110), At(x, 0));
  }
}

}  // namespace
