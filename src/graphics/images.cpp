#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/graph.h"
#include "graphics/graph_state.h"
#include "platform/machine.h"
#include "platform/video_memory.h"

// Image blocks in the 16-colour layout: two header words (width - 1, height - 1), then
// every pixel row as four plane rows (colour bit 3 first), leftmost pixel in the most
// significant bit. The screen holds one palette index a byte, so eight pixels are
// moved as one 64-bit word, packed into and spread out of their plane bytes.
namespace graphics {

namespace {

static_assert(std::endian::native == std::endian::little, "eight pixels are moved as one little-endian word");

using platform::ScreenHeight;
using platform::ScreenWidth;

constexpr std::uint64_t LowBitOfEveryByte = 0x0101010101010101ULL;
// Gathers bit 8i of a word into bit 7 - i of its top byte.
constexpr std::uint64_t GatherLeftmostFirst = 0x8040201008040201ULL;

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

std::uint8_t PlaneByte(std::uint64_t eightPixels, int bit) {
  return static_cast<std::uint8_t>((((eightPixels >> bit) & LowBitOfEveryByte) * GatherLeftmostFirst) >> 56);
}

std::uint16_t ReadWord(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

void WriteWord(std::uint8_t* at, int value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Eight pixels of a screen row from x on, the first in the lowest byte; pixels off the
// screen, and those from `count` on, are 0.
std::uint64_t EightPixels(const std::uint8_t* row, int x, int count) {
  std::uint64_t word = 0;
  if (x >= 0 && x + 8 <= ScreenWidth) {
    std::memcpy(&word, row + x, 8);
  } else {
    for (int i = 7; i >= 0; --i) {
      const bool onScreen = x + i >= 0 && x + i < ScreenWidth;
      word = (word << 8) | (onScreen ? row[x + i] : 0U);
    }
  }
  return count >= 8 ? word : word & ((std::uint64_t{1} << (8 * count)) - 1);
}

// The four plane bytes of eight pixels at `column` of a pixel row's plane rows.
void PackEight(std::uint64_t eightPixels, std::uint8_t* out, int rowBytes, int column) {
  out[column] = PlaneByte(eightPixels, 3);
  out[rowBytes + column] = PlaneByte(eightPixels, 2);
  out[2 * rowBytes + column] = PlaneByte(eightPixels, 1);
  out[3 * rowBytes + column] = PlaneByte(eightPixels, 0);
}

#if defined(__SSE2__)
// Sixteen pixels at a time, as far as sixteen can be read from the screen row; pixels
// past the width in a last group shorter than sixteen are taken as 0. With the pixels of
// each eight in reverse order, shifting a plane's bit to the top of every byte lets one
// instruction collect it into two byte columns, the first pixel in the top bit. Returns
// the byte columns it packed.
int PackSixteens(const std::uint8_t* row, int x, int width, std::uint8_t* out, int rowBytes) {
  if (x < 0) {
    return 0;
  }
  const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const int columns = std::min(rowBytes, 2 * ((ScreenWidth - x) / 16));
  for (int column = 0; column < columns; column += 2) {
    __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 8 * column));
    if (width - 8 * column < 16) {
      pixels = _mm_and_si128(pixels, _mm_cmplt_epi8(lane, _mm_set1_epi8(static_cast<char>(width - 8 * column))));
    }
    pixels = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(0, 1, 2, 3)), _MM_SHUFFLE(0, 1, 2, 3));
    pixels = _mm_or_si128(_mm_slli_epi16(pixels, 8), _mm_srli_epi16(pixels, 8));
    const bool both = column + 1 < rowBytes;
    const auto store = [out, rowBytes, column, both](int plane, int bits) {
      std::uint8_t* at = out + plane * rowBytes + column;
      if (both) {
        const auto twoColumns = static_cast<std::uint16_t>(bits);
        std::memcpy(at, &twoColumns, 2);
      } else {
        at[0] = static_cast<std::uint8_t>(bits);
      }
    };
    store(0, _mm_movemask_epi8(_mm_slli_epi16(pixels, 4)));
    store(1, _mm_movemask_epi8(_mm_slli_epi16(pixels, 5)));
    store(2, _mm_movemask_epi8(_mm_slli_epi16(pixels, 6)));
    store(3, _mm_movemask_epi8(_mm_slli_epi16(pixels, 7)));
  }
  return std::max(columns, 0);
}
#else
int PackSixteens(const std::uint8_t* /*row*/, int /*x*/, int /*width*/, std::uint8_t* /*out*/, int /*rowBytes*/) {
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

// Pixels off the screen read as 0, as do the bits past the width in a row's last byte.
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
  const platform::VideoMemory& video = platform::Video();
  for (int row = 0; row < height; ++row, out += 4 * rowBytes) {
    const int y = top + row;
    if (y < 0 || y >= ScreenHeight) {
      std::fill_n(out, 4 * rowBytes, 0);
      continue;
    }
    const std::uint8_t* pixels = video.Row(y);
    for (int column = PackSixteens(pixels, left, width, out, rowBytes); column < rowBytes; ++column) {
      PackEight(EightPixels(pixels, left + 8 * column, width - 8 * column), out, rowBytes, column);
    }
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
  const int visibleRows = std::min(height, ScreenHeight - top);
  // The pixels past the box in its last byte column are read and written back as they
  // were, where the screen row has room for all eight.
  const bool roomForEight = left + 8 * fullColumns + 8 <= ScreenWidth;
  const std::uint64_t keep = ~std::uint64_t{0} << (8 * lastPixels);
  const std::uint8_t* in = block + 4;
  platform::VideoMemory& video = platform::Video();
  const auto eightPixels = [&in, rowBytes](int column) {
    return SpreadPlane[0][in[column]] | SpreadPlane[1][in[rowBytes + column]] |
           SpreadPlane[2][in[2 * rowBytes + column]] | SpreadPlane[3][in[3 * rowBytes + column]];
  };
  for (int row = 0; row < visibleRows; ++row, in += 4 * rowBytes) {
    std::uint8_t* screen = video.Row(top + row) + left;
    for (int column = 0; column < fullColumns; ++column) {
      const std::uint64_t pixels = eightPixels(column);
      std::memcpy(screen + 8 * column, &pixels, 8);
    }
    if (lastPixels != 0) {
      std::uint8_t* last = screen + 8 * fullColumns;
      const std::uint64_t pixels = eightPixels(fullColumns);
      if (roomForEight) {
        std::uint64_t word = 0;
        std::memcpy(&word, last, 8);
        word = (word & keep) | (pixels & ~keep);
        std::memcpy(last, &word, 8);
      } else {
        for (int i = 0; i < lastPixels; ++i) {
          last[i] = static_cast<std::uint8_t>(pixels >> (8 * i));
        }
      }
    }
  }
  video.MarkChanged({left, top, left + width - 1, top + visibleRows - 1});
}

}  // namespace graphics
