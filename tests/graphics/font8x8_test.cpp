/*
 * Checks an 8x8 bitmap font from two sides: the finished glyphs, looked up by character code, and
 * the parser that turns a text of '#' and '.' into a glyph table. A glyph is eight bytes, top row
 * first, with the leftmost pixel in bit 7, and small helpers turn that layout into questions about
 * pixels, rows and columns. The glyph tests hold the shapes to shared rules, such as a common
 * baseline and a free last column, while the parser tests feed in one valid text and a list of
 * malformed ones.
 */
#include "graphics/font8x8.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

namespace {

using graphics::Font8x8FromArt;
using graphics::Font8x8Glyph;
using graphics::Glyph8x8;

constexpr Glyph8x8 Blank{};

// Column 0 is the leftmost pixel and sits in bit 7, so column 5 is read by shifting right by 2.
// Column and row must both lie in 0 to 7.
bool Ink(const Glyph8x8& glyph, int column, int row) {
  return ((glyph[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0;
}

bool RowHasInk(const Glyph8x8& glyph, int row) { return glyph[static_cast<std::size_t>(row)] != 0; }

bool ColumnHasInk(const Glyph8x8& glyph, int column) {
  for (int row = 0; row < 8; ++row) {
    if (Ink(glyph, column, row)) {
      return true;
    }
  }
  return false;
}

// The cast to an unsigned byte matters where char is signed: a character above 127 would otherwise
// be a negative number instead of a code from 128 to 255.
const Glyph8x8& GlyphOf(char c) { return Font8x8Glyph(static_cast<std::uint8_t>(c)); }

TEST(Font8x8, EveryPrintableCharacterHasInkAndItsOwnGlyph) {
  std::map<Glyph8x8, int> codeOfGlyph;
  for (int code = 33; code <= 126; ++code) {
    const Glyph8x8& glyph = Font8x8Glyph(static_cast<std::uint8_t>(code));
    EXPECT_NE(glyph, Blank) << "code " << code;
    // For a shape that is already in the map, emplace inserts nothing and returns the earlier
    // entry, so found->second names the first code with that shape in the message.
    const auto [found, isNew] = codeOfGlyph.emplace(glyph, code);
    EXPECT_TRUE(isNew) << "codes " << found->second << " and " << code << " look the same";
  }
}

TEST(Font8x8, SpaceAndCodesWithoutGlyphAreBlank) {
  for (const int code : {0x00, 0x0D, 0x1F, 0x20, 0x7F, 0x9E, 0xA6, 0xB3, 0xDB, 0xFF}) {
    EXPECT_EQ(Font8x8Glyph(static_cast<std::uint8_t>(code)), Blank) << "code " << code;
  }
}

TEST(Font8x8, GlyphsMatchTheirArt) {
  const struct {
    char character;
    Glyph8x8 rows;
  } cases[] = {
      {'A', {0b00111000, 0b01101100, 0b11000110, 0b11000110, 0b11111110, 0b11000110, 0b11000110, 0b00000000}},
      {'0', {0b01111100, 0b11000110, 0b11001110, 0b11010110, 0b11100110, 0b11000110, 0b01111100, 0b00000000}},
      {'g', {0b00000000, 0b00000000, 0b01111110, 0b11000110, 0b11000110, 0b01111110, 0b00000110, 0b11111100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlyphOf(c.character), c.rows) << c.character;
  }
}

// Capitals stand 7 rows high on the baseline (row 6); lowercase letters rise from row 2
// or, with an ascender or a dot, from row 0; only descenders reach the last row.
TEST(Font8x8, LettersShareOneBaseline) {
  const struct {
    std::string_view letters;
    std::string_view inkedRows;  // '#' for a row with ink, top row first
  } kinds[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "#######."},
      {"bdfhkl", "#######."},
      {"acemnorsuvwxz", "..#####."},
      {"gpqy", "..######"},
      {"i", "#.#####."},
      {"j", "#.######"},
  };
  for (const auto& kind : kinds) {
    for (const char c : kind.letters) {
      const Glyph8x8& glyph = GlyphOf(c);
      for (int row = 0; row < 8; ++row) {
        // The comparison works both ways: a '.' row must be empty just as a '#' row must have ink.
        // For "i" this demands the free row 1 between the dot and the stem.
        EXPECT_EQ(RowHasInk(glyph, row), kind.inkedRows[static_cast<std::size_t>(row)] == '#') << c << " row " << row;
      }
    }
  }
}

// Text reads at full width: most letters fill columns 0-6, narrow characters stand in
// the middle of them, and no glyph inks column 7, so neighbours never touch.
TEST(Font8x8, LettersFillSevenColumnsAndNeighboursNeverTouch) {
  // The counter is an int because a one-byte counter could never reach 256 and the loop would not
  // end.
  for (int code = 0; code < 256; ++code) {
    EXPECT_FALSE(ColumnHasInk(Font8x8Glyph(static_cast<std::uint8_t>(code)), 7)) << "code " << code;
  }
  // I, T, Y, f, i, j, k, l and 1 are left out, so this loop asks nothing of their outer columns.
  for (const char c : std::string_view("ABCDEFGHJKLMNOPQRSUVWXZabcdeghmnopqrstuvwxyz023456789")) {
    EXPECT_TRUE(ColumnHasInk(GlyphOf(c), 0) && ColumnHasInk(GlyphOf(c), 6)) << c;
  }
  for (const char c : std::string_view("iIjl1!.,:;|'`")) {
    int left = 0;
    // Both searches stop only at an inked column, so each character listed here must have ink
    // somewhere in columns 0 to 6.
    while (!ColumnHasInk(GlyphOf(c), left)) {
      ++left;
    }
    int right = 6;
    while (!ColumnHasInk(GlyphOf(c), right)) {
      --right;
    }
    // Compares the free columns on both sides of the ink. Ink in columns 2-4 leaves 2 and 2; ink
    // in columns 2-3 leaves 2 and 3, which must pass too, since an even width cannot be centred in
    // seven columns.
    EXPECT_LE(std::abs(left - (6 - right)), 1) << c << " inks columns " << left << "-" << right;
  }
}

TEST(Font8x8, ConfusableCharactersDiffer) {
  const struct {
    char a;
    char b;
  } pairs[] = {{'0', 'O'}, {'1', 'l'}, {'1', 'I'}, {'l', 'I'}, {'l', '|'},
               {'5', 'S'}, {'8', 'B'}, {'2', 'Z'}, {'g', '9'}, {'g', 'q'}};
  for (const auto& [a, b] : pairs) {
    const Glyph8x8& glyphA = GlyphOf(a);
    const Glyph8x8& glyphB = GlyphOf(b);
    int differingPixels = 0;
    for (std::size_t row = 0; row < 8; ++row) {
      // XOR leaves a 1 where just one of the two glyphs has ink, so the bit count is the number of
      // differing pixels in the row. The cast is needed because XOR of two bytes yields an int,
      // and std::popcount takes only unsigned types.
      differingPixels += std::popcount(static_cast<unsigned>(glyphA[row] ^ glyphB[row]));
    }
    EXPECT_GE(differingPixels, 3) << a << " and " << b;
  }
}

TEST(Font8x8, GraveAndAcuteSlantOppositeWaysAboveTheSameE) {
  const Glyph8x8& grave = Font8x8Glyph(0x8A);  // è
  const Glyph8x8& acute = Font8x8Glyph(0x82);  // é
  // One pixel a row, falling to the right for the grave, then a free row above the letter.
  EXPECT_EQ(std::popcount(grave[0]), 1);
  // Shifting right by one moves a pixel one column to the right. With the grave's top at 0x20,
  // both accents have 0x10 in row 1 and the acute's top is 0x08, so the two mirror each other
  // around the shared lower pixel.
  EXPECT_EQ(grave[1], grave[0] >> 1);
  EXPECT_EQ(acute[1], grave[1]);
  EXPECT_EQ(acute[0], acute[1] >> 1);
  EXPECT_EQ(grave[2], 0);
  // The letter below: a closed eye over the cross bar and an open lower right.
  for (std::size_t row = 3; row < 8; ++row) {
    EXPECT_EQ(grave[row], acute[row]) << "row " << row;
  }
  EXPECT_EQ(grave[4], 0b11111110);
  EXPECT_TRUE(Ink(grave, 1, 5));
  EXPECT_FALSE(Ink(grave, 5, 5));
}

TEST(Font8x8, DiaeresisLettersKeepTheirBaseLetter) {
  const struct {
    std::uint8_t code;
    char base;
  } cases[] = {{0x81, 'u'}, {0x84, 'a'}, {0x89, 'e'}, {0x8B, 'i'}, {0x94, 'o'}, {0x98, 'y'}};
  for (const auto& c : cases) {
    const Glyph8x8& glyph = Font8x8Glyph(c.code);
    EXPECT_EQ(std::popcount(glyph[0]), 2) << c.base;
    // A byte ANDed with itself shifted by one is nonzero only if two neighbouring bits are set:
    // 0b00100100 gives 0, but 0b00110000 gives 0b00010000.
    EXPECT_EQ(glyph[0] & (glyph[0] >> 1), 0) << c.base << ": two separate dots";
    EXPECT_EQ(glyph[1], 0) << c.base;
    // Starting at row 2 leaves out the single dot of a plain i, which the two dots replace.
    for (std::size_t row = 2; row < 8; ++row) {
      EXPECT_EQ(glyph[row], GlyphOf(c.base)[row]) << c.base << " row " << row;
    }
  }
}

// The text begins with an empty line, because the line break after the opening delimiter belongs
// to the raw string. The diagonal sets a different bit in each row, so a mirrored or upside-down
// reading would show.
constexpr std::string_view TwoGlyphArt = R"art(
0x21 !
#.......
.#......
..#.....
...#....
....#...
.....#..
......#.
.......#

0x7e a name the reader sees
########
........
........
........
........
........
........
#......#
)art";

TEST(Font8x8Art, ReadsHeadingsAndRowsWithTheLeftmostPixelInBitSeven) {
  // A constexpr table makes the compiler run the parser, so an exception on this art would stop
  // the build rather than fail the test.
  constexpr graphics::Font8x8Table table = Font8x8FromArt(TwoGlyphArt);
  static_assert(table[0x21][0] == 0x80 && table[0x21][7] == 0x01, "made at compile time");
  EXPECT_EQ(table[0x21], (Glyph8x8{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}));
  EXPECT_EQ(table[0x7E], (Glyph8x8{0xFF, 0, 0, 0, 0, 0, 0, 0x81}));
  EXPECT_EQ(table[0x20], Blank);
  EXPECT_EQ(table[0x7D], Blank);
}

TEST(Font8x8Art, RejectsMalformedArt) {
  const struct {
    const char* fault;
    std::string_view art;
  } cases[] = {
      {"a row too short", "0x41 A\n#######\n........\n........\n........\n........\n........\n........\n........\n"},
      {"a row too long", "0x41 A\n#########\n........\n........\n........\n........\n........\n........\n........\n"},
      {"a foreign character",
       "0x41 A\n...x....\n........\n........\n........\n........\n........\n........\n........\n"},
      {"seven rows", "0x41 A\n........\n........\n........\n........\n........\n........\n........\n"},
      {"seven rows before the next heading",
       "0x41 A\n........\n........\n........\n........\n........\n........\n........\n0x42 B\n........\n"},
      {"no line break at the end",
       "0x41 A\n........\n........\n........\n........\n........\n........\n........\n........"},
      {"a heading without 0x",
       "41 A\n........\n........\n........\n........\n........\n........\n........\n........\n"},
      {"a heading with one digit",
       "0x4 A\n........\n........\n........\n........\n........\n........\n........\n........\n"},
      {"a heading with a bad digit",
       "0x4G\n........\n........\n........\n........\n........\n........\n........\n........\n"},
      {"a code listed twice",
       "0x41\n........\n........\n........\n........\n........\n........\n........\n........\n"
       "0x41\n........\n........\n........\n........\n........\n........\n........\n........\n"},
      {"codes out of order",
       "0x42\n........\n........\n........\n........\n........\n........\n........\n........\n"
       "0x41\n........\n........\n........\n........\n........\n........\n........\n........\n"},
  };
  for (const auto& c : cases) {
    // Called at run time, so that the exception can be caught here.
    EXPECT_ANY_THROW(Font8x8FromArt(c.art)) << c.fault;
  }
}

}  // namespace
