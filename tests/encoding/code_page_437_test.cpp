/*
 * Checks the conversion between UTF-8 and code page 437 in both directions. Two tests walk through
 * whole ranges of codes and take their expected characters from iconv; the parameterized one adds
 * fixed texts, among them malformed UTF-8 and characters the page lacks.
 */
#include "encoding/code_page_437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using encoding::CodePage437FromUtf8;
using encoding::Utf8FromCodePage437;
using Codes = std::vector<std::uint8_t>;

// The C library's own code page 437 table, as an independent source for every code.
std::string Utf8OfCode(std::uint8_t code) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  // A failure here or in the conversion gives an empty string, which the first test reports as a
  // missing table.
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return {};
  }
  char in[1] = {static_cast<char>(code)};
  char out[8] = {};
  // iconv moves these pointers as it works, so the distance from `out` to outPointer is the number
  // of bytes written. Eight bytes are ample for one character, which takes at most four in UTF-8.
  char* inPointer = in;
  char* outPointer = out;
  std::size_t inLeft = sizeof(in);
  std::size_t outLeft = sizeof(out);
  const std::size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) {
    return {};
  }
  return std::string(out, static_cast<std::size_t>(outPointer - out));
}

TEST(CodePage437, EveryUpperCodeComesBackFromItsCharacter) {
  for (int code = 0x80; code <= 0xFF; ++code) {
    const std::string utf8 = Utf8OfCode(static_cast<std::uint8_t>(code));
    ASSERT_FALSE(utf8.empty()) << "the C library has no code page 437";
    EXPECT_EQ(CodePage437FromUtf8(utf8), Codes{static_cast<std::uint8_t>(code)}) << "code " << code;
  }
}

TEST(CodePage437, EveryPrintableCodeShowsTheCharacterTheCLibraryNames) {
  std::string codes;
  std::string expected;
  for (int code = 0x20; code <= 0xFF; ++code) {
    codes.push_back(static_cast<char>(code));
    expected += Utf8OfCode(static_cast<std::uint8_t>(code));
  }
  EXPECT_EQ(Utf8FromCodePage437(codes), expected);
}

struct TextCase {
  const char* what;
  std::string utf8;
  Codes codes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TextCase's namespace.
void PrintTo(const TextCase& textCase, std::ostream* out) { *out << textCase.what; }

class CodePage437Text : public testing::TestWithParam<TextCase> {};

TEST_P(CodePage437Text, Converts) { EXPECT_EQ(CodePage437FromUtf8(GetParam().utf8), GetParam().codes); }

// Input without a code vanishes with no substitute: "a€bő😀c" leaves "abc". A broken sequence must
// not take the valid character after it along, so E9 followed by "x" keeps the "x". The overlong
// C0 AF yields no slash; the single one expected is the literal slash behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePage437Text,
    testing::Values(TextCase{"ascii", "Tobbel 1!", {'T', 'o', 'b', 'b', 'e', 'l', ' ', '1', '!'}},
                    TextCase{"dutch", "één è", {0x82, 0x82, 'n', ' ', 0x8A}},
                    TextCase{"german", "Müß", {'M', 0x81, 0xE1}}, TextCase{"box and greek", "╬πΩ", {0xCE, 0xE3, 0xEA}},
                    TextCase{"no code in the page", "a€bő😀c", {'a', 'b', 'c'}},
                    TextCase{"stray continuation byte", "a\x80z", {'a', 'z'}},
                    TextCase{"cut off sequence", "a\xC3", {'a'}}, TextCase{"overlong slash", "\xC0\xAF/", {'/'}},
                    TextCase{"lead byte without its continuation", "\xE9x", {'x'}}, TextCase{"nothing", "", {}}),
    [](const testing::TestParamInfo<TextCase>& param) {
      // GoogleTest names may not contain spaces, and each must be unique in the suite, so two
      // cases cannot share a label.
      std::string name = param.param.what;
      for (char& c : name) {
        if (c == ' ') {
          c = '_';
        }
      }
      return name;
    });

}  // namespace
