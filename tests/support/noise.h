#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/video_memory.h"

// Screens and image blocks of every colour in no order, for tests that compare drawing
// with a model pixel by pixel.
namespace support {

// A screen of every colour, no two neighbours alike.
inline std::vector<std::uint8_t> NoiseScreen() {
  std::vector<std::uint8_t> screen(platform::ScreenWidth * platform::ScreenHeight);
  for (std::size_t i = 0; i < screen.size(); ++i) {
    screen[i] = static_cast<std::uint8_t>((i * 7 + i / platform::ScreenWidth * 3) % 16);
  }
  return screen;
}

// An image block of every colour 0-15 in no order, with
// the bits past its width and its two closing bytes set, which no drawing may read.
inline std::vector<std::uint8_t> NoiseBlock(int width, int height) {
  const int rowBytes = (width + 7) / 8;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(6 + 4 * rowBytes * height), 0xFF);
  block[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  block[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  block[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  block[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  unsigned seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245 + 12345;
      const unsigned colour = (seed >> 16) % 16;
      for (int plane = 0; plane < 4; ++plane) {
        std::uint8_t& byte = block[static_cast<std::size_t>(4 + (4 * y + plane) * rowBytes + x / 8)];
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
        byte = static_cast<std::uint8_t>(((colour >> (3 - plane)) & 1) != 0 ? byte | bit : byte & ~bit);
      }
    }
  }
  return block;
}

// Where two screens first differ, or nothing when they are alike.
inline std::string FirstDifference(const std::vector<std::uint8_t>& screen, const std::vector<std::uint8_t>& expected) {
  if (screen == expected) {
    return "";
  }
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] != expected[i]) {
      std::ostringstream where;
      where << "(" << i % platform::ScreenWidth << ", " << i / platform::ScreenWidth << ") is " << int{screen[i]}
            << ", not " << int{expected[i]};
      return where.str();
    }
  }
  return "";
}

}  // namespace support
