#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The default font: one 8×8 bitmap a character code (code page 437), drawn by us as
// text art in art/font8x8.art and turned into this table when the program is compiled.
//
// The art is a list of glyphs in rising code order, blank lines between them allowed.
// Each glyph is a heading line, "0x" and two hexadecimal digits of its code followed by
// anything a reader finds useful (the character itself, a name), and then its 8 rows of
// 8 characters, '#' for ink and '.' for none. Codes the art leaves out are blank.
//
// The drawing: upright strokes two pixels wide, as on a PC's text screen; most letters
// fill columns 0-6, narrow ones stand in their middle, and column 7 stays empty, so
// neighbours stand one pixel apart. Capitals fill rows 0-6 and stand on row 6, the
// baseline; lowercase letters rise from row 2; row 7 holds only descenders. Accents
// over lowercase letters sit in rows 0-1 with a free row under them, so a letter under
// a two-row accent is drawn one row shorter; accented capitals give up their top row or
// two for the accent.
namespace graphics {

// Rows top to bottom; bit 7 of a row is the glyph's leftmost pixel.
using Glyph8x8 = std::array<std::uint8_t, 8>;
using Font8x8Table = std::array<Glyph8x8, 256>;

const Glyph8x8& Font8x8Glyph(std::uint8_t code);  // blank for codes without a glyph

namespace font8x8_art {

constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  throw "a glyph heading gives its code as 0x and two hexadecimal digits";
}

// Takes the next line off `art`, without its line break.
constexpr std::string_view TakeLine(std::string_view& art) {
  const std::size_t end = art.find('\n');
  if (end == std::string_view::npos) {
    throw "every line of the font art ends with a line break";
  }
  const std::string_view line = art.substr(0, end);
  art.remove_prefix(end + 1);
  return line;
}

constexpr int CodeOfHeading(std::string_view heading) {
  if (heading.size() < 4 || heading[0] != '0' || heading[1] != 'x' || (heading.size() > 4 && heading[4] != ' ')) {
    throw "a glyph heading gives its code as 0x and two hexadecimal digits";
  }
  return HexDigitValue(heading[2]) * 16 + HexDigitValue(heading[3]);
}

constexpr std::uint8_t RowBits(std::string_view row) {
  if (row.size() != 8) {
    throw "every glyph row is 8 characters wide";
  }
  unsigned bits = 0;
  for (const char c : row) {
    if (c != '#' && c != '.') {
      throw "a glyph row holds only '#' (ink) and '.' (no ink)";
    }
    bits = (bits << 1) | (c == '#' ? 1U : 0U);
  }
  return static_cast<std::uint8_t>(bits);
}

}  // namespace font8x8_art

// The table of the art described above; anything else in the art throws, which stops
// the compilation when the table is made at compile time.
constexpr Font8x8Table Font8x8FromArt(std::string_view art) {
  using namespace font8x8_art;
  // The art opens with the line break after the raw string's opening quote.
  if (!art.empty() && art.front() == '\n') {
    art.remove_prefix(1);
  }
  Font8x8Table table{};
  int previousCode = -1;
  while (!art.empty()) {
    const std::string_view heading = TakeLine(art);
    if (heading.empty()) {
      continue;
    }
    const int code = CodeOfHeading(heading);
    if (code <= previousCode) {
      throw "glyphs are listed once each, in rising code order";
    }
    previousCode = code;
    for (std::uint8_t& row : table[static_cast<std::size_t>(code)]) {
      if (art.empty()) {
        throw "every glyph has 8 rows";
      }
      row = RowBits(TakeLine(art));
    }
  }
  return table;
}

}  // namespace graphics
