#include "graphics/stroked_font.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "graphics/raster.h"
#include "graphics/stroked_font_format.h"

namespace graphics {

namespace {

namespace format = stroked_format;

// At size 1 the capitals' top and the descenders' bottom lie 20 rows apart: with both
// rows drawn, the text stands 21 pixels high.
constexpr int SizeOneSpan = 20;
// The glyphs are drawn narrower than they were designed, four fifths of their width, so
// that the quiz's longest answer (43 characters from x 160) ends inside the question area.
constexpr int WidthNumerator = 4;
constexpr int WidthDenominator = 5;

std::size_t Word(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::size_t>(data[at] | data[at + 1] << 8);
}

// The header, checked far enough that the glyph table lies inside the data.
struct Header {
  int firstCode;
  int glyphCount;
  int height;
  std::size_t length;
};

std::optional<Header> ReadHeader(std::span<const std::uint8_t> data) {
  if (data.size() < format::HeaderSize ||
      !std::equal(format::Signature.begin(), format::Signature.end(), data.begin()) ||
      data[format::VersionAt] != format::Version) {
    return std::nullopt;
  }
  const Header header{data[format::FirstCodeAt], data[format::GlyphCountAt], data[format::HeightAt],
                      Word(data, format::LengthAt)};
  const std::size_t tableEnd =
      format::HeaderSize + format::GlyphEntrySize * static_cast<std::size_t>(header.glyphCount);
  if (header.glyphCount == 0 || header.firstCode + header.glyphCount > 256 || header.height == 0 ||
      header.length < tableEnd || header.length > data.size()) {
    return std::nullopt;
  }
  return header;
}

struct Glyph {
  std::size_t commands;
  int advance;
};

std::optional<Glyph> FindGlyph(std::span<const std::uint8_t> font, const Header& header, int code) {
  if (code < header.firstCode || code >= header.firstCode + header.glyphCount) {
    return std::nullopt;
  }
  const std::size_t entry =
      format::HeaderSize + format::GlyphEntrySize * static_cast<std::size_t>(code - header.firstCode);
  return Glyph{Word(font, entry), font[entry + 2]};
}

// Hands each point of the glyph whose commands start at `at` to visit(x, y, joined), where
// joined tells whether a stroke leads to it from the point before. False when the commands
// are malformed or run past the font's end.
template <typename Visit>
bool WalkGlyph(std::span<const std::uint8_t> font, std::size_t at, Visit visit) {
  bool penDown = false;
  for (; at + 1 < font.size(); at += 2) {
    const auto x = static_cast<std::int8_t>(font[at]);
    const auto y = static_cast<std::int8_t>(font[at + 1]);
    if (x != format::Marker) {
      visit(x, y, penDown);
      penDown = true;
    } else if (y == format::PenUp) {
      penDown = false;
    } else {
      return y == format::GlyphEnd;
    }
  }
  return false;
}

// Design units to pixels at a size, to the nearest pixel (halves go right and down).
// Only plotted points are rounded; pen positions stay in exact design units.
int ToPixels(int units, int size, int height) {
  const long long numerator = 2LL * units * size * SizeOneSpan + height;
  const long long denominator = 2LL * height;
  long long quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) {
    --quotient;
  }
  return static_cast<int>(quotient);
}

// Horizontal design units to pixels: the same scale, condensed.
int ToPixelsAcross(int units, int size, int height) {
  return ToPixels(units * WidthNumerator, size, height * WidthDenominator);
}

}  // namespace

bool IsStrokedFont(std::span<const std::uint8_t> data) {
  const std::optional<Header> header = ReadHeader(data);
  if (!header) {
    return false;
  }
  const std::span<const std::uint8_t> font = data.first(header->length);
  if (format::Checksum(font.subspan(format::HeaderSize)) != Word(font, format::ChecksumAt)) {
    return false;
  }
  const std::size_t commandsStart =
      format::HeaderSize + format::GlyphEntrySize * static_cast<std::size_t>(header->glyphCount);
  for (int code = header->firstCode; code < header->firstCode + header->glyphCount; ++code) {
    const Glyph glyph = *FindGlyph(font, *header, code);
    if (glyph.commands < commandsStart || !WalkGlyph(font, glyph.commands, [](int, int, bool) {})) {
      return false;
    }
  }
  return true;
}

void DrawStrokedText(std::span<const std::uint8_t> font, int x, int y, std::string_view text, int size,
                     std::uint8_t colour) {
  const std::optional<Header> header = ReadHeader(font);
  if (!header) {
    return;
  }
  font = font.first(header->length);
  int pen = 0;
  for (const char c : text) {
    const std::optional<Glyph> glyph = FindGlyph(font, *header, static_cast<std::uint8_t>(c));
    if (!glyph) {
      continue;
    }
    int lastX = 0;
    int lastY = 0;
    WalkGlyph(font, glyph->commands, [&](int pointX, int pointY, bool joined) {
      const int screenX = x + ToPixelsAcross(pen + pointX, size, header->height);
      const int screenY = y + ToPixels(pointY, size, header->height);
      if (joined) {
        raster::DrawLine(lastX, lastY, screenX, screenY, colour);
      }
      lastX = screenX;
      lastY = screenY;
    });
    pen += glyph->advance;
  }
}

int StrokedTextWidth(std::span<const std::uint8_t> font, std::string_view text, int size) {
  const std::optional<Header> header = ReadHeader(font);
  if (!header) {
    return 0;
  }
  int pen = 0;
  for (const char c : text) {
    if (const std::optional<Glyph> glyph = FindGlyph(font, *header, static_cast<std::uint8_t>(c))) {
      pen += glyph->advance;
    }
  }
  return ToPixelsAcross(pen, size, header->height);
}

int StrokedTextHeight(int size) { return SizeOneSpan * size + 1; }

}  // namespace graphics
