#pragma once

#include <cstdint>
#include <span>

namespace pictures {

// Reads a picture's pixels back out of its image block (the layout of image_block.h),
// for the tools and tests that look at pictures outside the screen.
struct PictureReader {
  std::span<const std::uint8_t> block;

  [[nodiscard]] int Width() const { return (block[0] | (block[1] << 8)) + 1; }
  [[nodiscard]] int Height() const { return (block[2] | (block[3] << 8)) + 1; }
  // The palette entry of pixel (x, y).
  [[nodiscard]] int At(int x, int y) const {
    const int rowBytes = (Width() + 7) / 8;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
      const int at = 4 + (4 * y + plane) * rowBytes + x / 8;
      const std::uint8_t byte = block[static_cast<std::size_t>(at)];
      colour = colour * 2 + ((byte >> (7 - x % 8)) & 1);
    }
    return colour;
  }
  [[nodiscard]] bool Opaque(int x, int y) const { return At(x, y) != 7; }
};

}  // namespace pictures
