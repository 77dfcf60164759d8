#include "graphics/font8x8.h"
#include "graphics/graph.h"
#include "graphics/graph_state.h"
#include "graphics/raster.h"
#include "graphics/stroked_font.h"
#include "platform/machine.h"
#include "speech/screen_text.h"

namespace graphics {

namespace {

// An 8x8 character is drawn only when the whole of it lies inside the clip rectangle.
void DrawBitmapText(int x, int y, std::string_view text, int size, std::uint8_t colour) {
  const raster::Rectangle clip = raster::ClipRectangle();
  const int cell = 8 * size;
  for (const char c : text) {
    if (x >= clip.left && y >= clip.top && x + cell - 1 <= clip.right && y + cell - 1 <= clip.bottom) {
      const Glyph8x8& glyph = Font8x8Glyph(static_cast<std::uint8_t>(c));
      for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
          if ((glyph[static_cast<std::size_t>(row)] >> (7 - column)) & 1) {
            raster::FillRectangle(x + column * size, y + row * size, x + column * size + size - 1,
                                  y + row * size + size - 1, colour);
          }
        }
      }
    }
    x += cell;
  }
}

}  // namespace

std::int16_t RegisterFont(std::span<const std::uint8_t> font) {
  if (!IsStrokedFont(font)) {
    return InvalidFontData;
  }
  State().registeredFont = font;
  return RegisteredFontNumber;
}

// A font that is not there (a negative number, or one never registered) falls back to
// the 8x8 font at size 1. The 8x8 font draws size 0 as size 1.
void SetTextStyle(int font, int /*direction*/, int size) {
  RequireGraphicsOpen();
  GraphState& state = State();
  if (font == RegisteredFontNumber && !state.registeredFont.empty()) {
    state.strokedText = true;
    state.textSize = size < 1 ? 1 : size;
  } else {
    state.strokedText = false;
    state.textSize = (font == DefaultFont && size > 1) ? size : 1;
  }
}

void OutTextXY(int x, int y, std::string_view text) {
  RequireGraphicsOpen();
  const GraphState& state = State();
  const ViewportSettings& v = state.viewport;
  const int screenX = v.x1 + x;
  const int screenY = v.y1 + y;
  int width = 0;
  int height = 0;
  if (state.strokedText) {
    DrawStrokedText(state.registeredFont, screenX, screenY, text, state.textSize, state.colour);
    width = StrokedTextWidth(state.registeredFont, text, state.textSize);
    height = StrokedTextHeight(state.textSize);
  } else {
    DrawBitmapText(screenX, screenY, text, state.textSize, state.colour);
    width = 8 * state.textSize * static_cast<int>(text.size());
    height = 8 * state.textSize;
  }
  // What the screen says, for reading it aloud.
  platform::TextOnScreen().Write({screenX, screenY, screenX + width - 1, screenY + height - 1},
                                 {v.x1, v.y1, v.x2, v.y2}, text);
}

}  // namespace graphics
