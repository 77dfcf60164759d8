#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Pictures are held as text art, one character a pixel, and turned into image blocks
// of the 16-colour layout when the program is compiled:
//   bytes 0-1  width - 1, low byte first
//   bytes 2-3  height - 1, low byte first
//   then each pixel row as four plane rows of ceil(width / 8) bytes (bit 3 of every
//   pixel's colour first, bit 0 last), the leftmost pixel in the most significant bit,
//   and two closing bytes that nothing reads.
namespace pictures {

// The legend shared by every picture: character to palette entry.
//   .  7 transparent        k  0 black        g  2 green      t  3 wood brown
//   r  4 red                s  5 skin         b  6 brown      l  9 light blue
//   e 10 leaf green         o 11 orange       p 12 light red  w 15 white
constexpr int PaletteEntryOf(char c) {
  switch (c) {
    case '.': return 7;
    case 'k': return 0;
    case 'g': return 2;
    case 't': return 3;
    case 'r': return 4;
    case 's': return 5;
    case 'b': return 6;
    case 'l': return 9;
    case 'e': return 10;
    case 'o': return 11;
    case 'p': return 12;
    case 'w': return 15;
    default: return -1;
  }
}

constexpr std::size_t ImageBlockBytes(int width, int height) {
  return 6 + 4 * static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>(height);
}

struct ArtSize {
  int width = 0;
  int height = 0;
};

// Rows are the art's lines; a line break directly after the opening quote is skipped.
// Any row of another length, or a character outside the legend, stops the compilation.
constexpr ArtSize MeasureArt(std::string_view art) {
  if (!art.empty() && art.front() == '\n') {
    art.remove_prefix(1);
  }
  ArtSize size;
  while (!art.empty()) {
    const std::size_t end = art.find('\n');
    if (end == std::string_view::npos) {
      throw "every row of a picture ends with a line break";
    }
    const std::string_view row = art.substr(0, end);
    if (size.height == 0) {
      size.width = static_cast<int>(row.size());
    } else if (static_cast<int>(row.size()) != size.width) {
      throw "every row of a picture has the same width";
    }
    for (const char c : row) {
      if (PaletteEntryOf(c) < 0) {
        throw "a picture uses only the characters of the legend";
      }
    }
    ++size.height;
    art.remove_prefix(end + 1);
  }
  return size;
}

template <int Width, int Height>
constexpr std::array<std::uint8_t, ImageBlockBytes(Width, Height)> ImageBlockFromArt(std::string_view art) {
  std::array<std::uint8_t, ImageBlockBytes(Width, Height)> block{};
  block[0] = static_cast<std::uint8_t>((Width - 1) & 0xFF);
  block[1] = static_cast<std::uint8_t>((Width - 1) >> 8);
  block[2] = static_cast<std::uint8_t>((Height - 1) & 0xFF);
  block[3] = static_cast<std::uint8_t>((Height - 1) >> 8);
  if (!art.empty() && art.front() == '\n') {
    art.remove_prefix(1);
  }
  constexpr std::size_t rowBytes = (Width + 7) / 8;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const int colour = PaletteEntryOf(art[static_cast<std::size_t>(y) * (Width + 1) + static_cast<std::size_t>(x)]);
      for (int plane = 0; plane < 4; ++plane) {
        if ((colour >> (3 - plane)) & 1) {
          const std::size_t at = 4 + (4 * static_cast<std::size_t>(y) + static_cast<std::size_t>(plane)) * rowBytes +
                                 static_cast<std::size_t>(x / 8);
          block[at] = static_cast<std::uint8_t>(block[at] | (0x80 >> (x % 8)));
        }
      }
    }
  }
  return block;
}

// The image block of the text art `Art`, made once at compile time.
template <const std::string_view& Art>
inline constexpr auto ImageBlockOf = ImageBlockFromArt<MeasureArt(Art).width, MeasureArt(Art).height>(Art);

}  // namespace pictures
