// Turns a Hershey font (.jhf) into the game's built-in stroked font: the printable ASCII
// glyphs as the file draws them, and the accented letters of code page 437 composed from
// their base letter and an accent. Writes a C++ source file holding the font's bytes.
//
//   make_stroked_font <font.jhf> <output.cpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/stroked_font_format.h"

namespace {

namespace format = graphics::stroked_format;

struct Point {
  int x;
  int y;
};
using Stroke = std::vector<Point>;

// In the file's design units: x from the glyph's centre, y down from its centre.
struct Glyph {
  int left = 0;
  int right = 0;
  std::vector<Stroke> strokes;
};

struct Box {
  int left;
  int top;
  int right;
  int bottom;
  [[nodiscard]] int CentreX() const { return (left + right) / 2; }
};

constexpr int FirstCode = 32;
constexpr int LastCode = 254;

// ---- Reading the .jhf file -------------------------------------------------------------

std::runtime_error CutShort(const std::string& path, std::size_t glyph) {
  return std::runtime_error(path + ": glyph " + std::to_string(glyph) + " is cut short");
}

// A glyph in the file: a five-column number, a three-column count of pairs, then the
// pairs, each character an offset from 'R'. The first pair holds the left and right
// bounds; " R" lifts the pen. A long glyph may go on over several lines.
std::vector<Glyph> ReadHersheyFont(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("cannot open " + path);
  }
  std::vector<Glyph> glyphs;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty()) {
      continue;
    }
    if (line.size() < 10) {
      throw CutShort(path, glyphs.size());
    }
    const auto pairs = static_cast<std::size_t>(std::stoi(line.substr(5, 3)));
    std::string body = line.substr(8);
    while (body.size() < 2 * pairs && std::getline(file, line)) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      body += line;
    }
    if (body.size() < 2 * pairs) {
      throw CutShort(path, glyphs.size());
    }
    Glyph glyph;
    glyph.left = body[0] - 'R';
    glyph.right = body[1] - 'R';
    Stroke stroke;
    for (std::size_t i = 1; i < pairs; ++i) {
      const char x = body[2 * i];
      const char y = body[2 * i + 1];
      if (x == ' ' && y == 'R') {
        if (!stroke.empty()) {
          glyph.strokes.push_back(stroke);
        }
        stroke.clear();
      } else {
        stroke.push_back({x - 'R', y - 'R'});
      }
    }
    if (!stroke.empty()) {
      glyph.strokes.push_back(stroke);
    }
    glyphs.push_back(glyph);
  }
  return glyphs;
}

// ---- Looking at glyphs -----------------------------------------------------------------

std::optional<Box> InkBox(const std::vector<Stroke>& strokes) {
  std::optional<Box> box;
  for (const Stroke& stroke : strokes) {
    for (const Point& point : stroke) {
      if (!box) {
        box = Box{point.x, point.y, point.x, point.y};
      }
      box->left = std::min(box->left, point.x);
      box->right = std::max(box->right, point.x);
      box->top = std::min(box->top, point.y);
      box->bottom = std::max(box->bottom, point.y);
    }
  }
  return box;
}

Box RequireInk(const Glyph& glyph, char name) {
  const std::optional<Box> box = InkBox(glyph.strokes);
  if (!box) {
    throw std::runtime_error(std::string("the font has no ink for '") + name + "'");
  }
  return *box;
}

std::vector<Stroke> Moved(std::vector<Stroke> strokes, int dx, int dy) {
  for (Stroke& stroke : strokes) {
    for (Point& point : stroke) {
      point.x += dx;
      point.y += dy;
    }
  }
  return strokes;
}

// The strokes that lie wholly above the line y (above = true), or the others.
std::vector<Stroke> StrokesAbove(const std::vector<Stroke>& strokes, int y, bool above) {
  std::vector<Stroke> result;
  for (const Stroke& stroke : strokes) {
    if (std::all_of(stroke.begin(), stroke.end(), [y](const Point& p) { return p.y < y; }) == above) {
      result.push_back(stroke);
    }
  }
  return result;
}

// ---- Composing accented letters ----------------------------------------------------------

enum class Accent { Grave, Acute, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

struct AccentedLetter {
  int code;
  char base;
  Accent accent;
};

// Code page 437's accented letters.
constexpr std::array<AccentedLetter, 31> AccentedLetters{{
    {0x80, 'C', Accent::Cedilla},    {0x81, 'u', Accent::Diaeresis}, {0x82, 'e', Accent::Acute},
    {0x83, 'a', Accent::Circumflex}, {0x84, 'a', Accent::Diaeresis}, {0x85, 'a', Accent::Grave},
    {0x86, 'a', Accent::Ring},       {0x87, 'c', Accent::Cedilla},   {0x88, 'e', Accent::Circumflex},
    {0x89, 'e', Accent::Diaeresis},  {0x8A, 'e', Accent::Grave},     {0x8B, 'i', Accent::Diaeresis},
    {0x8C, 'i', Accent::Circumflex}, {0x8D, 'i', Accent::Grave},     {0x8E, 'A', Accent::Diaeresis},
    {0x8F, 'A', Accent::Ring},       {0x90, 'E', Accent::Acute},     {0x93, 'o', Accent::Circumflex},
    {0x94, 'o', Accent::Diaeresis},  {0x95, 'o', Accent::Grave},     {0x96, 'u', Accent::Circumflex},
    {0x97, 'u', Accent::Grave},      {0x98, 'y', Accent::Diaeresis}, {0x99, 'O', Accent::Diaeresis},
    {0x9A, 'U', Accent::Diaeresis},  {0xA0, 'a', Accent::Acute},     {0xA1, 'i', Accent::Acute},
    {0xA2, 'o', Accent::Acute},      {0xA3, 'u', Accent::Acute},     {0xA4, 'n', Accent::Tilde},
    {0xA5, 'N', Accent::Tilde},
}};

// Accents drawn above a letter, with x from the letter's centre and y up from the
// accent's foot (so every y is 0 or negative). The slanted ones are doubled to look as
// heavy as the face's own double strokes.
std::vector<Stroke> AccentStrokes(Accent accent) {
  switch (accent) {
    case Accent::Grave: return {{{-3, -5}, {1, 0}}, {{-2, -5}, {1, 0}}};
    case Accent::Acute: return {{{3, -5}, {-1, 0}}, {{2, -5}, {-1, 0}}};
    case Accent::Circumflex: return {{{-4, 0}, {0, -4}, {4, 0}}, {{-4, -1}, {0, -5}, {4, -1}}};
    case Accent::Ring: return {{{-1, -6}, {1, -6}, {3, -4}, {3, -2}, {1, 0}, {-1, 0}, {-3, -2}, {-3, -4}, {-1, -6}}};
    case Accent::Tilde: return {{{-5, -1}, {-4, -3}, {-3, -4}, {-1, -4}, {1, -1}, {3, -1}, {4, -2}, {5, -4}}};
    case Accent::Diaeresis:
    case Accent::Cedilla: break;
  }
  return {};
}

// The hook under a letter, x from its centre and y down from the baseline.
const std::vector<Stroke> CedillaStrokes{{{0, 0}, {0, 2}, {2, 2}, {3, 3}, {3, 5}, {2, 6}, {-2, 6}}, {{1, 0}, {1, 2}}};

class Composer {
 public:
  explicit Composer(const std::vector<Glyph>& ascii) : ascii_(ascii) {
    xHeightTop_ = RequireInk(Letter('x'), 'x').top;
    dot_ = StrokesAbove(Letter('i').strokes, xHeightTop_, true);
    if (dot_.empty()) {
      throw std::runtime_error("the font's 'i' has no dot above the x-height");
    }
    baseline_ = RequireInk(Letter('H'), 'H').bottom;
  }

  [[nodiscard]] Glyph Compose(const AccentedLetter& letter) const {
    Glyph glyph = Base(letter.base);
    const Box ink = RequireInk(glyph, letter.base);
    const int centre = ink.CentreX();
    if (letter.accent == Accent::Cedilla) {
      Append(glyph, Moved(CedillaStrokes, centre, baseline_));
      return glyph;
    }
    const int foot = ink.top - 2;
    if (letter.accent == Accent::Diaeresis) {
      const Box dot = *InkBox(dot_);
      for (const int side : {-4, 4}) {
        Append(glyph, Moved(dot_, centre + side - dot.CentreX(), foot - dot.bottom));
      }
    } else {
      Append(glyph, Moved(AccentStrokes(letter.accent), centre, foot));
    }
    return glyph;
  }

 private:
  [[nodiscard]] const Glyph& Letter(char c) const { return ascii_[static_cast<std::size_t>(c - FirstCode)]; }

  // An accented i stands on the dotless i.
  [[nodiscard]] Glyph Base(char c) const {
    Glyph glyph = Letter(c);
    if (c == 'i') {
      glyph.strokes = StrokesAbove(glyph.strokes, xHeightTop_, false);
    }
    return glyph;
  }

  static void Append(Glyph& glyph, const std::vector<Stroke>& strokes) {
    glyph.strokes.insert(glyph.strokes.end(), strokes.begin(), strokes.end());
  }

  const std::vector<Glyph>& ascii_;
  int xHeightTop_ = 0;
  int baseline_ = 0;
  std::vector<Stroke> dot_;
};

// ---- Writing our format ------------------------------------------------------------------

std::int8_t Coordinate(int value) {
  if (value <= format::Marker || value > 127) {
    throw std::runtime_error("coordinate " + std::to_string(value) + " does not fit in a byte");
  }
  return static_cast<std::int8_t>(value);
}

// y relative to the top of the capitals, x relative to the glyph's left bound.
std::vector<std::uint8_t> Commands(const Glyph& glyph, int capitalTop) {
  std::vector<std::uint8_t> bytes;
  const auto put = [&bytes](int x, int y) {
    bytes.push_back(static_cast<std::uint8_t>(x));
    bytes.push_back(static_cast<std::uint8_t>(y));
  };
  for (std::size_t s = 0; s < glyph.strokes.size(); ++s) {
    if (s > 0) {
      put(format::Marker, format::PenUp);
    }
    Stroke stroke = glyph.strokes[s];
    // A lone point is drawn as a stroke of no length.
    if (stroke.size() == 1) {
      stroke.push_back(stroke.front());
    }
    for (const Point& point : stroke) {
      put(Coordinate(point.x - glyph.left), Coordinate(point.y - capitalTop));
    }
  }
  put(format::Marker, format::GlyphEnd);
  return bytes;
}

std::vector<std::uint8_t> Encode(const std::map<int, Glyph>& glyphs, int capitalTop, int height) {
  constexpr int count = LastCode - FirstCode + 1;
  std::vector<std::uint8_t> font(format::HeaderSize + format::GlyphEntrySize * count);
  std::copy(format::Signature.begin(), format::Signature.end(), font.begin());
  font[format::VersionAt] = format::Version;
  font[format::FirstCodeAt] = FirstCode;
  font[format::GlyphCountAt] = count;
  font[format::HeightAt] = static_cast<std::uint8_t>(height);

  // Glyphs with the same commands (every missing one, for a start) share them. The
  // commands are keyed as a string: GCC 12 warns falsely (stringop-overread) about the
  // comparison of byte vectors that a map of them inlines.
  std::map<std::string, std::size_t> placed;
  for (int code = FirstCode; code <= LastCode; ++code) {
    const auto found = glyphs.find(code);
    const Glyph glyph = found != glyphs.end() ? found->second : Glyph{};
    const std::vector<std::uint8_t> commands = Commands(glyph, capitalTop);
    auto [where, isNew] = placed.try_emplace(std::string(commands.begin(), commands.end()), font.size());
    if (isNew) {
      font.insert(font.end(), commands.begin(), commands.end());
    }
    const int advance = glyph.right - glyph.left;
    if (where->second > 0xFFFF || advance < 0 || advance > 0xFF) {
      throw std::runtime_error("glyph " + std::to_string(code) + " does not fit the format");
    }
    const std::size_t entry = format::HeaderSize + format::GlyphEntrySize * static_cast<std::size_t>(code - FirstCode);
    font[entry] = static_cast<std::uint8_t>(where->second & 0xFF);
    font[entry + 1] = static_cast<std::uint8_t>(where->second >> 8);
    font[entry + 2] = static_cast<std::uint8_t>(advance);
  }

  if (font.size() > 0xFFFF) {
    throw std::runtime_error("the font is larger than the format allows");
  }
  font[format::LengthAt] = static_cast<std::uint8_t>(font.size() & 0xFF);
  font[format::LengthAt + 1] = static_cast<std::uint8_t>(font.size() >> 8);
  const std::uint16_t checksum = format::Checksum(std::span(font).subspan(format::HeaderSize));
  font[format::ChecksumAt] = static_cast<std::uint8_t>(checksum & 0xFF);
  font[format::ChecksumAt + 1] = static_cast<std::uint8_t>(checksum >> 8);
  return font;
}

std::string SourceFile(const std::vector<std::uint8_t>& font, const std::string& from) {
  std::ostringstream out;
  out << "// The built-in stroked font, made from " << from << " by make_stroked_font while building.\n"
      << "#include \"graphics/stroked_font.h\"\n\n"
      << "namespace graphics {\n\nnamespace {\n\nconstexpr std::uint8_t StrokedFontBytes[" << font.size() << "] = {";
  for (std::size_t i = 0; i < font.size(); ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x,", font[i]);
    out << (i % 16 == 0 ? "\n    " : " ") << hex;
  }
  out << "\n};\n\n}  // namespace\n\n"
      << "std::span<const std::uint8_t> BuiltInStrokedFont() { return StrokedFontBytes; }\n\n"
      << "}  // namespace graphics\n";
  return out.str();
}

std::vector<std::uint8_t> MakeFont(const std::string& path) {
  const std::vector<Glyph> ascii = ReadHersheyFont(path);
  if (ascii.size() < 127 - FirstCode) {
    throw std::runtime_error(path + " holds " + std::to_string(ascii.size()) + " glyphs, fewer than ASCII needs");
  }
  std::map<int, Glyph> glyphs;
  for (int code = FirstCode; code <= 126; ++code) {
    glyphs[code] = ascii[static_cast<std::size_t>(code - FirstCode)];
  }
  // The file draws an upward arrow at the caret's code; code page 437 has a caret there.
  glyphs['^'].strokes = Moved(AccentStrokes(Accent::Circumflex), 0, RequireInk(glyphs['x'], 'x').top - 2);
  const Composer composer(ascii);
  for (const AccentedLetter& letter : AccentedLetters) {
    glyphs[letter.code] = composer.Compose(letter);
  }
  const int capitalTop = RequireInk(glyphs['H'], 'H').top;
  const int descenderBottom = RequireInk(glyphs['p'], 'p').bottom;
  return Encode(glyphs, capitalTop, descenderBottom - capitalTop);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_stroked_font <font.jhf> <output.cpp>\n";
    return 2;
  }
  try {
    const std::string input = argv[1];
    const std::string source = SourceFile(MakeFont(input), input.substr(input.find_last_of('/') + 1));
    std::ofstream output(argv[2]);
    output << source;
    if (!output.flush()) {
      throw std::runtime_error(std::string("cannot write ") + argv[2]);
    }
  } catch (const std::exception& error) {
    std::cerr << "make_stroked_font: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
