#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Our binary layout of a stroked font, shared by the build tool that writes it and the
// library that draws it. Numbers of two bytes are little-endian.
//
//   offset  size  what
//   0       4     signature "TBSF"
//   4       1     format version
//   5       1     first character code
//   6       1     number of glyphs
//   7       1     height: design units from the top of the capitals to the bottom of the descenders
//   8       2     length of the whole font in bytes
//   10      2     checksum of the bytes from HeaderSize to the end
//   12      3 a glyph: offset of its commands from the font's start (2), advance width in design units (1)
//
// A glyph's commands are pairs of signed bytes (x, y) in design units: x from the pen
// position, y down from the top of the capitals. Consecutive points are joined by strokes;
// a pair whose x is Marker lifts the pen (y = PenUp) or ends the glyph (y = GlyphEnd).
// A code without a glyph has advance 0 and no strokes.
namespace graphics::stroked_format {

inline constexpr std::array<std::uint8_t, 4> Signature{'T', 'B', 'S', 'F'};
inline constexpr std::uint8_t Version = 1;

inline constexpr std::size_t VersionAt = 4;
inline constexpr std::size_t FirstCodeAt = 5;
inline constexpr std::size_t GlyphCountAt = 6;
inline constexpr std::size_t HeightAt = 7;
inline constexpr std::size_t LengthAt = 8;
inline constexpr std::size_t ChecksumAt = 10;
inline constexpr std::size_t HeaderSize = 12;
inline constexpr std::size_t GlyphEntrySize = 3;

inline constexpr std::int8_t Marker = -128;
inline constexpr std::int8_t PenUp = 0;
inline constexpr std::int8_t GlyphEnd = 1;

// Fletcher's checksum: unlike a plain sum it also notices bytes that changed places.
constexpr std::uint16_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  for (const std::uint8_t byte : bytes) {
    low = (low + byte) % 255;
    high = (high + low) % 255;
  }
  return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace graphics::stroked_format
