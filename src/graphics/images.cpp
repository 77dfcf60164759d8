#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/graph.h"
#include "graphics/graph_state.h"
#include "platform/video_memory.h"

// Image blocks in the 16-colour layout: two header words (width - 1, height - 1), then
// every pixel row as four plane rows (colour bit 3 first), leftmost pixel in the most
// significant bit. The screen holds one palette index a byte, so eight pixels are
// packed into and spread out of a plane byte with 64-bit word tricks.
namespace graphics {

namespace {

static_assert(std::endian::native == std::endian::little, "eight pixels are moved as one little-endian word");

using platform::ScreenHeight;
using platform::ScreenWidth;

// Byte i of Spread[v] is 1 where bit 7 - i of v is set: a plane byte spread over eight pixels.
constexpr std::array<std::uint64_t, 256> MakeSpreadTable() {
  std::array<std::uint64_t, 256> table{};
  for (std::size_t v = 0; v < 256; ++v) {
    for (int i = 0; i < 8; ++i) {
      if ((v >> (7 - i)) & 1) {
        table[v] |= std::uint64_t{1} << (8 * i);
      }
    }
  }
  return table;
}
constexpr std::array<std::uint64_t, 256> Spread = MakeSpreadTable();

constexpr std::uint64_t LowBitOfEveryByte = 0x0101010101010101ULL;
// Gathers bit 8i of a word into bit 7 - i of its top byte.
constexpr std::uint64_t GatherLeftmostFirst = 0x8040201008040201ULL;

std::uint8_t PlaneByte(std::uint64_t eightPixels, int bit) {
  return static_cast<std::uint8_t>((((eightPixels >> bit) & LowBitOfEveryByte) * GatherLeftmostFirst) >> 56);
}

std::uint16_t ReadWord(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

void WriteWord(std::uint8_t* at, int value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The first `count` (1-8) of eight screen pixels from (x, y) on, the rest as 0. Pixels
// outside the screen read as 0 too.
std::uint64_t LoadPixels(int x, int y, int count) {
  std::uint64_t word = 0;
  if (y < 0 || y >= ScreenHeight) {
    return 0;
  }
  const std::uint8_t* row = platform::Video().Row(y);
  if (x >= 0 && x + 8 <= ScreenWidth) {
    std::memcpy(&word, row + x, 8);
  } else {
    std::array<std::uint8_t, 8> pixels{};
    for (int i = 0; i < 8; ++i) {
      if (x + i >= 0 && x + i < ScreenWidth) {
        pixels[static_cast<std::size_t>(i)] = row[x + i];
      }
    }
    std::memcpy(&word, pixels.data(), 8);
  }
  return count >= 8 ? word : word & ((std::uint64_t{1} << (8 * count)) - 1);
}

// Writes the first `count` (1-8) of eight pixels at `at`, which has room for all eight
// when `roomForEight`; the pixels after `count` keep what they had.
void StorePixels(std::uint8_t* at, std::uint64_t pixels, int count, bool roomForEight) {
  if (count >= 8) {
    std::memcpy(at, &pixels, 8);
  } else if (roomForEight) {
    const std::uint64_t keep = ~((std::uint64_t{1} << (8 * count)) - 1);
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    word = (word & keep) | (pixels & ~keep);
    std::memcpy(at, &word, 8);
  } else {
    for (int i = 0; i < count; ++i) {
      at[i] = static_cast<std::uint8_t>(pixels >> (8 * i));
    }
  }
}

#if defined(__SSE2__)
// Bits in the order of the pixels, least significant first, the other way round.
constexpr std::array<std::uint8_t, 256> MakeReversedBits() {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t v = 0; v < 256; ++v) {
    for (int bit = 0; bit < 8; ++bit) {
      if ((v >> bit) & 1) {
        table[v] = static_cast<std::uint8_t>(table[v] | (0x80 >> bit));
      }
    }
  }
  return table;
}
constexpr std::array<std::uint8_t, 256> ReversedBits = MakeReversedBits();

// Sixteen pixels at a time: shifting a plane's bit to the top of each byte lets one
// instruction collect it from all sixteen. Returns the byte columns it packed.
int PackRowFast(const std::uint8_t* pixels, int width, int rowBytes, std::uint8_t* out) {
  int column = 0;
  for (; 8 * column + 16 <= width; column += 2) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8 * column));
    const std::array<int, 4> planes = {
        _mm_movemask_epi8(_mm_slli_epi16(sixteen, 4)), _mm_movemask_epi8(_mm_slli_epi16(sixteen, 5)),
        _mm_movemask_epi8(_mm_slli_epi16(sixteen, 6)), _mm_movemask_epi8(_mm_slli_epi16(sixteen, 7))};
    for (int plane = 0; plane < 4; ++plane) {
      const auto bits = static_cast<std::size_t>(planes[static_cast<std::size_t>(plane)]);
      out[plane * rowBytes + column] = ReversedBits[bits & 0xFF];
      out[plane * rowBytes + column + 1] = ReversedBits[bits >> 8];
    }
  }
  return column;
}
#else
int PackRowFast(const std::uint8_t* /*pixels*/, int /*width*/, int /*rowBytes*/, std::uint8_t* /*out*/) { return 0; }
#endif

}  // namespace

std::uint16_t ImageSize(int x1, int y1, int x2, int y2) {
  const long width = x2 - x1 + 1;
  const long height = y2 - y1 + 1;
  const long bytes = 6 + 4 * ((width + 7) / 8) * height;
  return bytes > 0xFFFF ? 0 : static_cast<std::uint16_t>(bytes);
}

void GetImage(int x1, int y1, int x2, int y2, std::uint8_t* buffer) {
  RequireGraphicsOpen();
  const ViewportSettings& v = State().viewport;
  const int left = v.x1 + x1;
  const int top = v.y1 + y1;
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  const int rowBytes = (width + 7) / 8;
  WriteWord(buffer, width - 1);
  WriteWord(buffer + 2, height - 1);
  std::uint8_t* out = buffer + 4;
  const bool onScreen = left >= 0 && top >= 0 && left + width <= ScreenWidth && top + height <= ScreenHeight;
  for (int row = 0; row < height; ++row) {
    int column = 0;
    if (onScreen) {
      column = PackRowFast(platform::Video().Row(top + row) + left, width, rowBytes, out);
    }
    for (; column < rowBytes; ++column) {
      const std::uint64_t pixels = LoadPixels(left + 8 * column, top + row, width - 8 * column);
      for (int plane = 0; plane < 4; ++plane) {
        out[plane * rowBytes + column] = PlaneByte(pixels, 3 - plane);
      }
    }
    out += 4 * rowBytes;
  }
}

// Mode 0 copies every pixel. A box that would cross the left, top or right edge of the
// screen is not drawn at all; one that reaches below the bottom is cut there.
void PutImage(int x, int y, const std::uint8_t* block, int /*mode*/) {
  RequireGraphicsOpen();
  const ViewportSettings& v = State().viewport;
  const int left = v.x1 + x;
  const int top = v.y1 + y;
  const int width = ReadWord(block) + 1;
  const int height = ReadWord(block + 2) + 1;
  if (left < 0 || top < 0 || left + width > ScreenWidth) {
    return;
  }
  const int rowBytes = (width + 7) / 8;
  const int visibleRows = std::min(height, ScreenHeight - top);
  const std::uint8_t* in = block + 4;
  for (int row = 0; row < visibleRows; ++row) {
    std::uint8_t* screen = platform::Video().Row(top + row) + left;
    for (int column = 0; column < rowBytes; ++column) {
      const std::uint64_t pixels = (Spread[in[column]] << 3) | (Spread[in[rowBytes + column]] << 2) |
                                   (Spread[in[2 * rowBytes + column]] << 1) | Spread[in[3 * rowBytes + column]];
      const int offset = 8 * column;
      StorePixels(screen + offset, pixels, width - offset, left + offset + 8 <= ScreenWidth);
    }
    in += 4 * rowBytes;
  }
  platform::Video().MarkChanged();
}

}  // namespace graphics
