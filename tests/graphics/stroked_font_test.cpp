#include "graphics/stroked_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/raster.h"
#include "graphics/stroked_font_format.h"
#include "platform/machine.h"
#include "platform/test/test_machine.h"
#include "support/screen_png.h"

namespace {

using graphics::BuiltInStrokedFont;
using graphics::DrawStrokedText;
using graphics::IsStrokedFont;
using graphics::StrokedTextWidth;
using platform::ScreenHeight;
using platform::ScreenWidth;

struct Pixel {
  int x;
  int y;
  // Whole lists are compared with this, so their order counts as well. They all start from Ink,
  // and RowsOf and Moved keep its order.
  bool operator==(const Pixel&) const = default;
};

// All four edges are inclusive: a single pixel has left equal to right, and the height is bottom -
// top + 1.
struct Box {
  int left;
  int top;
  int right;
  int bottom;
};

// Every pixel that is not black, row by row.
std::vector<Pixel> Ink() {
  std::vector<Pixel> ink;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (platform::Video().Row(y)[x] != 0) {
        ink.push_back({x, y});
      }
    }
  }
  return ink;
}

// An empty list has no box. Tests that dereference the result at once rely on their text leaving
// ink.
std::optional<Box> BoxOf(const std::vector<Pixel>& ink) {
  if (ink.empty()) {
    return std::nullopt;
  }
  // Starts at a real pixel; starting at (0, 0) would pin left and top to the screen's corner.
  Box box{ink.front().x, ink.front().y, ink.front().x, ink.front().y};
  for (const Pixel& pixel : ink) {
    box.left = std::min(box.left, pixel.x);
    box.right = std::max(box.right, pixel.x);
    box.top = std::min(box.top, pixel.y);
    box.bottom = std::max(box.bottom, pixel.y);
  }
  return box;
}

std::vector<Pixel> RowsOf(const std::vector<Pixel>& ink, int top, int bottom) {
  std::vector<Pixel> rows;
  std::copy_if(ink.begin(), ink.end(), std::back_inserter(rows),
               [&](const Pixel& p) { return p.y >= top && p.y <= bottom; });
  return rows;
}

std::vector<Pixel> Moved(const std::vector<Pixel>& ink, int dx, int dy) {
  std::vector<Pixel> moved;
  for (const Pixel& pixel : ink) {
    const Pixel to{pixel.x + dx, pixel.y + dy};
    // Pixels pushed off the screen are dropped, so the result can stand for the same text drawn
    // across an edge.
    if (to.x >= 0 && to.x < ScreenWidth && to.y >= 0 && to.y < ScreenHeight) {
      moved.push_back(to);
    }
  }
  return moved;
}

class StrokedFontTest : public testing::Test {
 protected:
  StrokedFontTest() : scope_(machine_) {
    platform::ResetVideo(platform::Video());
    // Opens the whole screen for drawing, so that no narrower clip rectangle set earlier can cut
    // the ink.
    graphics::raster::SetClipRectangle({0, 0, ScreenWidth - 1, ScreenHeight - 1});
  }

  static void Draw(int x, int y, std::string_view text, int size = 1, std::uint8_t colour = 15) {
    DrawStrokedText(BuiltInStrokedFont(), x, y, text, size, colour);
  }

  // The ink of the text alone, drawn on a black screen.
  static std::vector<Pixel> InkOf(int x, int y, std::string_view text, int size = 1) {
    // This wipes whatever an earlier call drew, which is why tests keep the returned list and do
    // not go back to the screen.
    platform::ResetVideo(platform::Video());
    Draw(x, y, text, size);
    return Ink();
  }

  static int Width(std::string_view text, int size = 1) { return StrokedTextWidth(BuiltInStrokedFont(), text, size); }

  platform::TestMachine machine_;
  platform::MachineScope scope_;
};

TEST_F(StrokedFontTest, CapitalsTopToDescendersBottomIsTwentyOneRowsAtSizeOne) {
  struct Case {
    std::string_view text;
    int size;
  };
  for (const Case& c : {Case{"Hg", 1}, Case{"Hp", 1}, Case{"Hg", 2}, Case{"Hp", 3}}) {
    const Box box = *BoxOf(InkOf(100, 50, c.text, c.size));
    EXPECT_EQ(box.top, 50) << c.text << " at size " << c.size;
    // Strokes that span 20 units ink both end rows, hence the extra 1: 21 rows at size 1, 41 at
    // size 2 and 61 at size 3.
    EXPECT_EQ(box.bottom - box.top + 1, 20 * c.size + 1) << c.text << " at size " << c.size;
  }
}

TEST_F(StrokedFontTest, TextHangsFromItsTopLeftCorner) {
  const std::vector<Pixel> placed = InkOf(200, 150, "Hallo");
  const Box box = *BoxOf(placed);
  EXPECT_EQ(box.top, 150) << "the top of the capitals lies on y";
  EXPECT_GE(box.left, 200) << "nothing left of x";
  EXPECT_LE(box.left, 204) << "the first letter starts at x, after its own small margin";

  struct Shift {
    int dx;
    int dy;
  };
  for (const Shift shift : {Shift{1, 0}, Shift{0, 1}, Shift{7, 3}, Shift{-3, -5}}) {
    // Comparing every pixel, and not just the box, would reveal strokes whose rounding depends on
    // where the text stands.
    EXPECT_EQ(InkOf(200 + shift.dx, 150 + shift.dy, "Hallo"), Moved(placed, shift.dx, shift.dy))
        << "moving the text by (" << shift.dx << ", " << shift.dy << ") moves every pixel by as much";
  }
}

TEST_F(StrokedFontTest, DrawsOnlyTheStrokesInTheGivenColour) {
  // On a background of colour 3, a glyph that painted its surroundings black would be noticed.
  // Draw is used below because InkOf would clear this background.
  graphics::raster::FillRectangle(0, 0, ScreenWidth - 1, ScreenHeight - 1, 3);
  Draw(100, 100, "Van pijnhout", 1, 9);
  int strokes = 0;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const std::uint8_t pixel = platform::Video().Row(y)[x];
      ASSERT_TRUE(pixel == 3 || pixel == 9) << "pixel (" << x << ", " << y << ")";
      strokes += pixel == 9 ? 1 : 0;
    }
  }
  EXPECT_GT(strokes, 0);
}

TEST_F(StrokedFontTest, EveryPrintableAsciiCodeHasAGlyph) {
  for (int code = 33; code <= 126; ++code) {
    const std::string text(1, static_cast<char>(code));
    EXPECT_FALSE(InkOf(100, 100, text).empty()) << "code " << code << " draws nothing";
    EXPECT_GT(Width(text), 0) << "code " << code << " advances nothing";
  }
  // The space is tested apart from the loop because it has a width but no ink.
  EXPECT_TRUE(InkOf(100, 100, " ").empty());
  EXPECT_GT(Width(" "), 0) << "a space advances";
}

TEST_F(StrokedFontTest, CodesWithoutAGlyphDrawAndAdvanceNothing) {
  for (const int code : {0, 10, 31, 0x91, 0x92, 0x9B, 0xB0, 0xDB, 0xFE, 0xFF}) {
    // Giving the length explicitly keeps code 0 as a one-character string.
    const std::string text(1, static_cast<char>(code));
    EXPECT_TRUE(InkOf(100, 100, text).empty()) << "code " << code;
    EXPECT_EQ(Width(text), 0) << "code " << code;
  }
  // The unknown code must not leave a gap between its neighbours. The literal is split because a
  // hex escape takes in all hex digits that follow, and B is one.
  EXPECT_EQ(InkOf(100, 100,
                  "A\xb0"
                  "B"),
            InkOf(100, 100, "AB"));
}

// The kind decides where the mark is looked for and what is asked of it: Below means under the
// baseline, the others above the body, and only Grave and Acute have their slant checked.
enum class Mark { Grave, Acute, Other, Below };

struct AccentedLetter {
  std::uint8_t code;
  char base;
  Mark mark;
};

// Code page 437's accented letters: the base letter, unchanged, with a mark above it (or a
// cedilla below); a grave runs down to the right, an acute down to the left.
constexpr AccentedLetter AccentedLetters[] = {
    {0x80, 'C', Mark::Below}, {0x81, 'u', Mark::Other}, {0x82, 'e', Mark::Acute}, {0x83, 'a', Mark::Other},
    {0x84, 'a', Mark::Other}, {0x85, 'a', Mark::Grave}, {0x86, 'a', Mark::Other}, {0x87, 'c', Mark::Below},
    {0x88, 'e', Mark::Other}, {0x89, 'e', Mark::Other}, {0x8A, 'e', Mark::Grave}, {0x8B, 'i', Mark::Other},
    {0x8C, 'i', Mark::Other}, {0x8D, 'i', Mark::Grave}, {0x8E, 'A', Mark::Other}, {0x8F, 'A', Mark::Other},
    {0x90, 'E', Mark::Acute}, {0x93, 'o', Mark::Other}, {0x94, 'o', Mark::Other}, {0x95, 'o', Mark::Grave},
    {0x96, 'u', Mark::Other}, {0x97, 'u', Mark::Grave}, {0x98, 'y', Mark::Other}, {0x99, 'O', Mark::Other},
    {0x9A, 'U', Mark::Other}, {0xA0, 'a', Mark::Acute}, {0xA1, 'i', Mark::Acute}, {0xA2, 'o', Mark::Acute},
    {0xA3, 'u', Mark::Acute}, {0xA4, 'n', Mark::Other}, {0xA5, 'N', Mark::Other},
};

TEST_F(StrokedFontTest, AccentedLettersAreTheirBaseLetterWithAMark) {
  constexpr int x = 100;
  constexpr int y = 100;
  // The guide rows are measured from the font itself: the top of "x" gives the x-height and the
  // foot of "H" the baseline.
  const int xHeightRow = BoxOf(InkOf(x, y, "x"))->top;
  const int baselineRow = BoxOf(InkOf(x, y, "H"))->bottom;
  for (const AccentedLetter& letter : AccentedLetters) {
    SCOPED_TRACE(testing::Message() << "code " << int{letter.code} << " on '" << letter.base << "'");
    const bool capital = letter.base >= 'A' && letter.base <= 'Z';
    // The rows of the base letter's body: from the capitals' or the x-height's top down.
    const int bodyTop = capital ? y : xHeightRow;
    // A cedilla changes the rows under the baseline, so there the comparison stops at it.
    // Otherwise it runs to the descenders' bottom, 20 rows below y, so that the tail of y is
    // compared too.
    const int bodyBottom = letter.mark == Mark::Below ? baselineRow : y + 20;
    const std::vector<Pixel> base = InkOf(x, y, std::string(1, letter.base));
    const std::vector<Pixel> accented = InkOf(x, y, std::string(1, static_cast<char>(letter.code)));

    EXPECT_EQ(RowsOf(accented, bodyTop, bodyBottom), RowsOf(base, bodyTop, bodyBottom));
    EXPECT_EQ(Width(std::string(1, static_cast<char>(letter.code))), Width(std::string(1, letter.base)));
    // The mark is the ink outside the body on its own side. Rows between the top of the capitals
    // and the x-height count as mark area for small letters, which is where the dot of an i would
    // be.
    const std::vector<Pixel> mark =
        letter.mark == Mark::Below ? RowsOf(accented, bodyBottom + 1, ScreenHeight) : RowsOf(accented, 0, bodyTop - 1);
    // Must stop the test here, because an empty mark has no box to dereference below.
    ASSERT_FALSE(mark.empty()) << "no mark";
    if (letter.mark == Mark::Grave || letter.mark == Mark::Acute) {
      const Box box = *BoxOf(mark);
      // Pixels are in row order from left to right, so front() is the leftmost pixel of the row. A
      // grave from x 103 down to x 106 gives true; an acute runs the other way and must give
      // false.
      const int topX = RowsOf(mark, box.top, box.top).front().x;
      const int bottomX = RowsOf(mark, box.bottom, box.bottom).front().x;
      EXPECT_EQ(topX < bottomX, letter.mark == Mark::Grave) << "slant of the accent";
    }
  }
}

TEST_F(StrokedFontTest, RepeatedLettersAreEvenlySpaced) {
  constexpr int count = 30;
  const std::string text(count, 'H');
  Draw(10, 100, text);
  // The left stems of the H's, found where each H crosses its top row.
  std::vector<int> stems;
  bool inInk = false;
  int run = 0;
  for (int x = 0; x < ScreenWidth; ++x) {
    const bool ink = platform::Video().Row(101)[x] != 0;
    // Each H crosses this row in two separate runs of ink, one for each stem, so the even runs 0,
    // 2, 4 are the left stems. The counter goes up only where a run starts, since && skips it for
    // other columns.
    if (ink && !inInk && run++ % 2 == 0) {
      stems.push_back(x);
    }
    inInk = ink;
  }
  // Has to hold before the loop below may index stems by letter.
  ASSERT_EQ(stems.size(), std::size_t{count});
  // Dividing the width of 300 letters by 300 spreads the rounding of the whole-number width so
  // thin that the advance keeps its fraction.
  const double advance = static_cast<double>(Width(std::string(std::size_t{10} * count, 'H'))) / (10 * count);
  for (int i = 0; i < count; ++i) {
    // Measured from the first stem and not from the previous one, so that errors add up. If
    // drawing rounded an advance of 12.4 down to 12, letter 29 would be 11.6 pixels off.
    EXPECT_NEAR(stems[static_cast<std::size_t>(i)] - stems[0], i * advance, 1.0) << "letter " << i;
  }
}

TEST_F(StrokedFontTest, WidthCoversTheInkAndGrowsWithTheSize) {
  EXPECT_EQ(Width(""), 0);
  // The second text is split after \x8a because the c that follows is also a hex digit and would
  // join the escape.
  for (const std::string_view text : {"Vind jij het leuk op school?",
                                      "Ja: er zijn \x8a"
                                      "chte jongens om mee te spelen",
                                      "WMW", "iii"}) {
    for (const int size : {1, 2}) {
      const int width = Width(text, size);
      // Drawn at x 0, so the rightmost inked column can be compared with the width directly.
      const Box box = *BoxOf(InkOf(0, 100, text, size));
      EXPECT_LE(box.right, width) << text << " at size " << size;
      // Multiplying the size-one width also multiplies its rounding, so the tolerance grows with
      // the size. If fractions are cut, a width of 100.6 becomes 100 and doubles to 200, while at
      // size 2 it is 201.
      EXPECT_NEAR(width, size * Width(text), size) << text << " at size " << size;
    }
  }
}

TEST_F(StrokedFontTest, StrokesAreCutAtTheScreenEdges) {
  // Drawn well inside the screen, so the reference holds the whole text; Moved then takes away
  // what falls over an edge.
  const std::vector<Pixel> reference = InkOf(300, 200, "Wg&");
  struct Place {
    int x;
    int y;
  };
  for (const Place place : {Place{-7, -9}, Place{620, 465}, Place{-12, 470}, Place{630, -4}}) {
    EXPECT_EQ(InkOf(place.x, place.y, "Wg&"), Moved(reference, place.x - 300, place.y - 200))
        << "at (" << place.x << ", " << place.y << ")";
  }
  // Far outside the screen, even at size 4, no part may show, nor may a coordinate wrap round to
  // the opposite side.
  for (const Place place : {Place{-5000, 100}, Place{100, 5000}, Place{700, -700}}) {
    EXPECT_TRUE(InkOf(place.x, place.y, "Wg&", 4).empty()) << "at (" << place.x << ", " << place.y << ")";
  }
}

// ---- Telling our fonts from other data -------------------------------------------------------

std::vector<std::uint8_t> BuiltInCopy() {
  const std::span<const std::uint8_t> font = BuiltInStrokedFont();
  return {font.begin(), font.end()};
}

// After a change inside the font, a checksum that fits it again, so that only the
// structure can give the change away.
void Reseal(std::vector<std::uint8_t>& font) {
  namespace format = graphics::stroked_format;
  // Computed over the bytes after the header, so the change must already be in place when this
  // runs. The font has to be at least HeaderSize bytes long for subspan to be valid.
  const std::uint16_t checksum = format::Checksum(std::span(font).subspan(format::HeaderSize));
  font[format::ChecksumAt] = static_cast<std::uint8_t>(checksum & 0xFF);
  font[format::ChecksumAt + 1] = static_cast<std::uint8_t>(checksum >> 8);
}

// Where the commands of "A" start: a point whose x and y differ.
std::size_t FirstPointOfA(const std::vector<std::uint8_t>& font) {
  namespace format = graphics::stroked_format;
  // The glyph entries follow the header in code order, beginning with the font's first code. If
  // that were 32, "A", code 65, would have entry 33.
  const std::size_t entry =
      format::HeaderSize + format::GlyphEntrySize * static_cast<std::size_t>('A' - font[format::FirstCodeAt]);
  // The entry starts with an offset from the beginning of the font, low byte first: bytes 0x34
  // 0x12 mean 0x1234.
  return std::size_t{font[entry]} | std::size_t{font[entry + 1]} << 8;
}

TEST_F(StrokedFontTest, TakesTheBuiltInFont) { EXPECT_TRUE(IsStrokedFont(BuiltInStrokedFont())); }

TEST_F(StrokedFontTest, RefusesTruncatedData) {
  const std::vector<std::uint8_t> font = BuiltInCopy();
  for (const std::size_t length : {std::size_t{0}, std::size_t{4}, std::size_t{11}, std::size_t{12}, std::size_t{100},
                                   font.size() / 2, font.size() - 2, font.size() - 1}) {
    const std::span<const std::uint8_t> truncated(font.data(), length);
    EXPECT_FALSE(IsStrokedFont(truncated)) << "cut to " << length << " bytes";
    // Drawing and measuring are called without asking IsStrokedFont first: on cut data they must
    // themselves draw nothing and return 0.
    DrawStrokedText(truncated, 100, 100, "Hallo", 1, 15);
    EXPECT_TRUE(Ink().empty()) << "cut to " << length << " bytes";
    EXPECT_EQ(StrokedTextWidth(truncated, "Hallo", 1), 0) << "cut to " << length << " bytes";
  }
}

TEST_F(StrokedFontTest, RefusesForeignAndDamagedData) {
  namespace format = graphics::stroked_format;
  struct Damage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
  };
  // The moved and the swapped point keep the old checksum, which must expose them. Swapping two
  // bytes leaves their sum the same, so a checksum that merely added bytes would miss it.
  const Damage damages[] = {
      {"another signature", [](auto& font) { font[0] = 'X'; }},
      {"another version", [](auto& font) { font[format::VersionAt] = 2; }},
      {"a point moved", [](auto& font) { font[FirstPointOfA(font)] ^= 0x04; }},
      {"a point's x and y swapped",
       [](auto& font) { std::swap(font[FirstPointOfA(font)], font[FirstPointOfA(font) + 1]); }},
      {"no glyphs",
       [](auto& font) {
         font[format::GlyphCountAt] = 0;
         Reseal(font);
       }},
      {"codes past 255",
       [](auto& font) {
         // The glyph count stays as it was, so the range of codes slides up until its end passes
         // 255.
         font[format::FirstCodeAt] = 40;
         Reseal(font);
       }},
      {"a glyph beyond the end",
       [](auto& font) {
         // Sets the first glyph's offset to 0xFFF0, low byte first, which is 65520.
         font[format::HeaderSize] = 0xF0;
         font[format::HeaderSize + 1] = 0xFF;
         Reseal(font);
       }},
      {"a glyph in the header",
       [](auto& font) {
         // Offset 2 lies before HeaderSize, where no glyph's commands can start.
         font[format::HeaderSize] = 2;
         font[format::HeaderSize + 1] = 0;
         Reseal(font);
       }},
      {"a glyph without its end",
       [](auto& font) {
         // The last byte closes the last glyph. With a pen command in its place, the commands
         // would run on past the end of the data.
         font.back() = static_cast<std::uint8_t>(format::PenUp);
         Reseal(font);
       }},
      {"a PNG picture",
       [](auto& font) {
         font.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
       }},
      {"zeros", [](auto& font) { std::fill(font.begin(), font.end(), 0); }},
  };
  for (const Damage& damage : damages) {
    // A fresh copy each time, so that one damage cannot hide whether the next is noticed.
    std::vector<std::uint8_t> font = BuiltInCopy();
    damage.apply(font);
    EXPECT_FALSE(IsStrokedFont(font)) << damage.what;
  }
}

// ---- How it looks --------------------------------------------------------------------------

TEST_F(StrokedFontTest, QuizLinesStayWithinTheirRowsAndWidth) {
  const std::string_view lines[] = {"Vind jij het leuk op school?",
                                    "Ja: er zijn \x8a"
                                    "chte jongens om mee te spelen",
                                    "Van pijnhout   (AU !)"};
  for (int i = 0; i < 3; ++i) {
    const int y = 20 + 24 * i;
    const Box box = *BoxOf(InkOf(160, y, lines[i]));
    EXPECT_GE(box.left, 160) << lines[i];
    EXPECT_LE(box.right, 160 + Width(lines[i])) << lines[i];
    // Brackets reach a little above the capitals and below the descenders; letters do not.
    const int reach = i == 2 ? 3 : 0;
    EXPECT_GE(box.top, y - reach) << lines[i];
    // For the third line y is 68, so its brackets may use rows 65 to 91; the first line, at y 20,
    // must stay within rows 20 to 40.
    EXPECT_LE(box.bottom, y + 20 + reach) << lines[i];
  }

  // The picture to look at: the quiz's lines and every character the font has.
  platform::ResetVideo(platform::Video());
  // Draw adds to the screen without clearing it, so the lines and the character table end up in
  // one picture.
  for (int i = 0; i < 3; ++i) {
    Draw(20, 20 + 24 * i, lines[i]);
  }
  std::string every;
  for (int code = 32; code <= 255; ++code) {
    every += static_cast<char>(code);
  }
  // The 224 codes fill seven rows of 32, at y 120 to 300. Codes without a glyph take no space, so
  // the columns need not line up.
  for (std::size_t row = 0; row * 32 < every.size(); ++row) {
    Draw(20, 120 + 30 * static_cast<int>(row), std::string_view(every).substr(row * 32, 32));
  }
  support::SaveScreenPng(machine_, "stroked_font");
}

}  // namespace
