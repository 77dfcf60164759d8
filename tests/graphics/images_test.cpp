/*
 * Tests copying a rectangle of the 640x480 screen into a memory block and back. A block has a
 * 4-byte header with width and height, each less one and low byte first, then four plane rows for
 * each pixel row, from colour bit 3 down to bit 0, and two closing bytes. The first tests use
 * small worked cases; the last two compare both directions with a slow pixel-by-pixel model over
 * many widths and places. Pixels are written to and read from the video memory directly, so
 * neither direction is checked only by means of the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/graph.h"
#include "support/graphics_fixture.h"
#include "support/noise.h"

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
        // As 7 and 16 share no factor, a row goes through all sixteen colours before it repeats:
        // 0, 7, 14, 5, 12, 3, 10, 1 and so on. The colours count from the box's corner, not the
        // screen's.
        platform::Video().Row(top + y)[left + x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
      }
    }
  }

  // The corners are inclusive. The buffer must be sized by ImageSize first, since GetImage gets a
  // bare pointer and cannot make room itself.
  static std::vector<std::uint8_t> Grab(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> block(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, block.data());
    return block;
  }
};

TEST_F(ImagesTest, SizeIsHeaderPlanesAndClosingBytes) {
  // The size is 4 + 4 * ((width + 7) / 8) * height + 2. For 75x208 a plane row takes 10 bytes and
  // a pixel row 40, so 8320 bytes of planes and 6 more give 8326.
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
  // The first plane holds colour bit 3. Among the first eight pixels, 8 and 15 have it, at
  // positions 0 and 4, which gives 0b10001000; the ninth pixel, colour 9, opens a second byte with
  // 0x80.
  EXPECT_EQ(planes, (std::vector<std::uint8_t>{0b10001000, 0x80, 0b01001000, 0, 0b00101000, 0, 0b00011000, 0x80}));
}

TEST_F(ImagesTest, RoundTripKeepsEveryPixelForWidthsOf8kAnd8kPlus1) {
  for (const int width : {8, 16, 17, 75, 9}) {
    // Away from the edges, and ending on the screen's last column.
    for (const int left : {40, 640 - width}) {
      // Without a fresh screen, the 75-pixel box of an earlier round would still have ink just
      // past the 9-pixel one.
      platform::ResetVideo(platform::Video());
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
  platform::ResetVideo(platform::Video());
  // The block is 20 pixels wide, so at x 621 its last column would be 640, one past the screen.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 100}, {100, -1}, {621, 100}}) {
    PutImage(x, y, block.data(), graphics::CopyPut);
  }
  EXPECT_EQ(std::count_if(platform::Video().pixels.begin(), platform::Video().pixels.end(),
                          [](std::uint8_t p) { return p != 0; }),
            0);
  // Columns 620 to 639 just fit, and only five of the ten rows do. The corner (639, 479) is
  // therefore pixel (19, 4) of the box, whose colour is 145 % 16 = 1.
  PutImage(620, 475, block.data(), graphics::CopyPut);
  EXPECT_EQ(At(639, 479), (19 * 7 + 4 * 3) % 16) << "the right edge exactly and cut at the bottom";
}

TEST_F(ImagesTest, PositionsAreRelativeToTheViewport) {
  PaintPattern(0, 0, 8, 1);
  graphics::SetViewPort(100, 100, 630, 450, graphics::ClipOff);
  // With the viewport's origin at (100, 100), these corners mean screen (0, 0) to (7, 0), and the
  // block then goes to screen (0, 110). Both lie outside the viewport, which ClipOff must allow.
  const std::vector<std::uint8_t> block = Grab(-100, -100, -93, -100);
  PutImage(-100, 10, block.data(), graphics::CopyPut);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(At(x, 110), At(x, 0));
  }
}

// Box widths around every byte boundary, and boxes at every alignment to a byte column,
// inside the screen, on and across each of its edges.
const std::vector<int> Widths = {1,  2,  3,  5,  7,  8,  9,  15, 16, 17, 23,  24,
                                 25, 31, 32, 33, 47, 63, 64, 65, 75, 80, 639, 640};

std::vector<std::pair<int, int>> PlacesFor(int width, int height) {
  std::vector<std::pair<int, int>> places = {
      {0, 0}, {640 - width, 480 - height}, {640 - width + 3, 7}, {-5, 7}, {9, -2}, {9, 480 - height + 2}, {9, 479}};
  // Sixteen neighbouring x positions meet each of the eight bit alignments twice. Widths 639 and
  // 640 get none of them, as they cannot fit from x 200.
  for (int x = 200; x < 216 && x + width <= 640; ++x) {
    places.emplace_back(x, x - 100);
  }
  return places;
}

// The block of the box from (x, y), pixel by pixel: each colour bit in its plane row,
// 0 for pixels off the screen and for the bits past the width.
std::vector<std::uint8_t> ModelBlock(const std::vector<std::uint8_t>& screen, int x, int y, int width, int height) {
  const int rowBytes = (width + 7) / 8;
  // Starts as zeros, so skipped pixels and padding bits need no further work. The two closing
  // bytes are not modelled, so the caller has to cut them off before comparing.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(4 + 4 * rowBytes * height));
  block[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  block[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  block[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  block[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  for (int row = 0; row < height; ++row) {
    for (int i = 0; i < width; ++i) {
      const int sx = x + i;
      const int sy = y + row;
      if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480) {
        continue;
      }
      const int colour = screen[static_cast<std::size_t>(sy * 640 + sx)];
      for (int plane = 0; plane < 4; ++plane) {
        if (((colour >> (3 - plane)) & 1) != 0) {
          // For row 1, plane 2, pixel 9 of a box 10 wide, rowBytes is 2: the byte is 4 + (4 + 2) *
          // 2 + 1 = 17 and the mask is 0x80 >> 1 = 0x40.
          block[static_cast<std::size_t>(4 + (4 * row + plane) * rowBytes + i / 8)] |=
              static_cast<std::uint8_t>(0x80 >> (i % 8));
        }
      }
    }
  }
  return block;
}

TEST_F(ImagesTest, GetImageGivesEveryBoxBitForBit) {
  const std::vector<std::uint8_t> screen = support::NoiseScreen();
  std::copy(screen.begin(), screen.end(), platform::Video().pixels.begin());
  for (const int width : Widths) {
    for (const auto& [x, y] : PlacesFor(width, 3)) {
      std::vector<std::uint8_t> block = Grab(x, y, x + width - 1, y + 2);
      block.resize(block.size() - 2);
      ASSERT_EQ(block, ModelBlock(screen, x, y, width, 3)) << "width " << width << " at (" << x << ", " << y << ")";
    }
  }
}

// Every pixel of the box where it lies on the screen, nothing past the width; nothing
// at all for a box across the left, top or right edge.
TEST_F(ImagesTest, PutImageWritesEveryBoxPixelForPixel) {
  const std::vector<std::uint8_t> background = support::NoiseScreen();
  for (const int width : Widths) {
    const std::vector<std::uint8_t> block = support::NoiseBlock(width, 5);
    const auto colourAt = [&block, rowBytes = (width + 7) / 8](int i, int row) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        const std::uint8_t byte = block[static_cast<std::size_t>(4 + (4 * row + plane) * rowBytes + i / 8)];
        // Planes arrive highest bit first, so doubling builds the colour: bits 1, 0, 0, 1 give 1,
        // 2, 4, 9.
        colour = 2 * colour + ((byte >> (7 - i % 8)) & 1);
      }
      return static_cast<std::uint8_t>(colour);
    };
    for (const auto& [x, y] : PlacesFor(width, 5)) {
      // Restored for each place, or the boxes of earlier places would count as differences.
      std::copy(background.begin(), background.end(), platform::Video().pixels.begin());
      PutImage(x, y, block.data(), graphics::CopyPut);
      std::vector<std::uint8_t> expected = background;
      if (x >= 0 && y >= 0 && x + width <= 640) {
        // The bottom edge cuts rows off instead of refusing the box: at y 479 one row of the five
        // remains.
        for (int row = 0; row < 5 && y + row < 480; ++row) {
          for (int i = 0; i < width; ++i) {
            expected[static_cast<std::size_t>((y + row) * 640 + x + i)] = colourAt(i, row);
          }
        }
      }
      const std::vector<std::uint8_t> screen(platform::Video().pixels.begin(), platform::Video().pixels.end());
      ASSERT_EQ(support::FirstDifference(screen, expected), "")
          << "width " << width << " at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
