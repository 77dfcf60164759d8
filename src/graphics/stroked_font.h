#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The stroked font: glyphs of line strokes, scaled and drawn one pixel wide. At size 1
// the capitals' top to the descenders' bottom covers 21 pixel rows. A code the font has
// no glyph for draws and advances nothing.
namespace graphics {
// The font made from the Hershey fonts while building, as handed to RegisterFont.
std::span<const std::uint8_t> BuiltInStrokedFont();
// Whether the data is a stroked font in our format (whole, not truncated).
bool IsStrokedFont(std::span<const std::uint8_t> data);
// Draws text (code page 437 bytes) with the top of its capitals at screen y and its left at screen x.
void DrawStrokedText(std::span<const std::uint8_t> font, int x, int y, std::string_view text, int size,
                     std::uint8_t colour);
// The width in pixels that DrawStrokedText advances over the text.
int StrokedTextWidth(std::span<const std::uint8_t> font, std::string_view text, int size);
// The rows that text stands on at a size, from the capitals' top to the descenders' bottom.
int StrokedTextHeight(int size);
}  // namespace graphics
