#include "graphics/font8x8.h"

#include <string_view>

namespace graphics {

namespace {

constexpr std::string_view Font8x8Art =
#include "graphics/art/font8x8.art"
    ;

// Made while compiling: a malformed art file stops the build here.
constexpr Font8x8Table Font8x8 = Font8x8FromArt(Font8x8Art);

}  // namespace

const Glyph8x8& Font8x8Glyph(std::uint8_t code) { return Font8x8[code]; }

}  // namespace graphics
