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

// SpreadPlane[p][v]: byte i holds bit 3 - p of a colour where bit 7 - i of the plane
// byte v is set, so the four planes of eight pixels OR together into their colours.
constexpr std::array<std::array<std::uint64_t, 256>, 4> MakeSpreadTables() {
  std::array<std::array<std::uint64_t, 256>, 4> tables{};
  for (std::size_t plane = 0; plane < 4; ++plane) {
    for (std::size_t v = 0; v < 256; ++v) {
      for (int i = 0; i < 8; ++i) {
        if ((v >> (7 - i)) & 1) {
          tables[plane][v] |= std::uint64_t{1} << (8 * i + 3 - static_cast<int>(plane));
        }
      }
    }
  }
  return tables;
}
constexpr std::array<std::array<std::uint64_t, 256>, 4> SpreadPlane = MakeSpreadTables();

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
// The sixteen bytes in the opposite order.
__m128i Reversed(__m128i bytes) {
  bytes = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(0, 1, 2, 3));
  bytes = _mm_shufflehi_epi16(_mm_shufflelo_epi16(bytes, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_or_si128(_mm_slli_epi16(bytes, 8), _mm_srli_epi16(bytes, 8));
}

// Sixteen pixels at a time: shifting a plane's bit to the top of each byte lets one
// instruction collect it from all sixteen; with the pixels in reverse order, the first
// pixel lands in the top bit of the first column's byte. `readable` is how many bytes of the row can be
// read from `pixels` on; a last group shorter than sixteen is packed too when there is
// room to read sixteen, its pixels past the width taken as 0. Returns the byte columns
// it packed.
int PackRowFast(const std::uint8_t* pixels, int width, int rowBytes, std::uint8_t* out, int readable) {
  const __m128i laneIndex = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  int column = 0;
  for (; column < rowBytes && 8 * column + 16 <= readable; column += 2) {
    __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8 * column));
    const int remaining = width - 8 * column;
    if (remaining < 16) {
      sixteen = _mm_and_si128(sixteen, _mm_cmplt_epi8(laneIndex, _mm_set1_epi8(static_cast<char>(remaining))));
    }
    sixteen = Reversed(sixteen);
    const std::array<int, 4> planes = {
        _mm_movemask_epi8(_mm_slli_epi16(sixteen, 4)), _mm_movemask_epi8(_mm_slli_epi16(sixteen, 5)),
        _mm_movemask_epi8(_mm_slli_epi16(sixteen, 6)), _mm_movemask_epi8(_mm_slli_epi16(sixteen, 7))};
    const bool both = column + 1 < rowBytes;
    for (int plane = 0; plane < 4; ++plane) {
      const int bits = planes[static_cast<std::size_t>(plane)];
      out[plane * rowBytes + column] = static_cast<std::uint8_t>(bits >> 8);
      if (both) {
        out[plane * rowBytes + column + 1] = static_cast<std::uint8_t>(bits);
      }
    }
  }
  return std::min(column, rowBytes);
}
#else
int PackRowFast(const std::uint8_t* /*pixels*/, int /*width*/, int /*rowBytes*/, std::uint8_t* /*out*/,
                int /*readable*/) {
  return 0;
}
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
      column = PackRowFast(platform::Video().Row(top + row) + left, width, rowBytes, out, ScreenWidth - left);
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
  const int fullColumns = width / 8;
  const int lastPixels = width % 8;
  const bool roomAfterLast = left + 8 * fullColumns + 8 <= ScreenWidth;
  const int visibleRows = std::min(height, ScreenHeight - top);
  const std::uint8_t* in = block + 4;
  platform::VideoMemory& video = platform::Video();
  const auto pixelsOf = [&in, rowBytes](int column) {
    return SpreadPlane[0][in[column]] | SpreadPlane[1][in[rowBytes + column]] |
           SpreadPlane[2][in[2 * rowBytes + column]] | SpreadPlane[3][in[3 * rowBytes + column]];
  };
  for (int row = 0; row < visibleRows; ++row) {
    std::uint8_t* screen = video.Row(top + row) + left;
    for (int column = 0; column < fullColumns; ++column) {
      const std::uint64_t pixels = pixelsOf(column);
      std::memcpy(screen + 8 * column, &pixels, 8);
    }
    if (lastPixels != 0) {
      StorePixels(screen + 8 * fullColumns, pixelsOf(fullColumns), lastPixels, roomAfterLast);
    }
    in += 4 * rowBytes;
  }
  video.MarkChanged({left, top, left + width - 1, top + visibleRows - 1});
}

}  // namespace graphics
