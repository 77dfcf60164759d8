#include "speech/spoken_text.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "encoding/code_page_437.h"

namespace speech {

namespace {

constexpr std::array<std::string_view, 10> DigitNames = {"nul",  "één", "twee",  "drie", "vier",
                                                         "vijf", "zes", "zeven", "acht", "negen"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
// Code page 437 has its accented letters at 0x80-0xA5.
bool IsLetter(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  return IsCapital(c) || (c >= 'a' && c <= 'z') || (code >= 0x80 && code <= 0xA5);
}
bool IsWordCharacter(char c) { return IsLetter(c) || IsDigit(c); }
// Control codes and the no-break space (0xFF) space words apart as a space does.
bool IsSpace(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  return code <= 0x20 || code == 0xFF;
}
bool IsClosingMark(char c) { return std::string_view(".,!?:;)").find(c) != std::string_view::npos; }

// Whether the character at `at` belongs to the word that starts at `start`: letters and
// digits, and the points and commas inside a number ("1.5").
bool InWord(std::string_view line, std::size_t start, std::size_t at) {
  const char c = line[at];
  const bool insideANumber =
      (c == '.' || c == ',') && at > start && IsDigit(line[at - 1]) && at + 1 < line.size() && IsDigit(line[at + 1]);
  return IsWordCharacter(c) || insideANumber;
}

std::size_t WordEnd(std::string_view line, std::size_t start) {
  std::size_t end = start;
  while (end < line.size() && InWord(line, start, end)) {
    ++end;
  }
  return end;
}

// A digit on its own by its name; longer numbers as they are, which the voice says in Dutch.
std::string SpokenNumber(std::string_view digits) {
  if (digits.size() == 1) {
    return std::string(DigitNames[static_cast<std::size_t>(digits.front() - '0')]);
  }
  return std::string(digits);
}

// Digits with points between them that are not a number written in thousands ("1.000"):
// a version ("1.0"), read part by part with "punt" between the parts.
bool IsVersion(std::string_view word) {
  bool inThousands = word.find('.') <= 3;
  std::size_t partStart = 0;
  for (std::size_t at = 0; at <= word.size(); ++at) {
    if (at == word.size() || word[at] == '.') {
      inThousands = inThousands && (partStart == 0 || at - partStart == 3);
      partStart = at + 1;
    } else if (!IsDigit(word[at])) {
      return false;
    }
  }
  return word.find('.') != std::string_view::npos && !inThousands;
}

std::string SpokenVersion(std::string_view word) {
  std::string spoken;
  for (std::size_t start = 0;;) {
    const std::size_t point = word.find('.', start);
    spoken += SpokenNumber(word.substr(start, point - start));
    if (point == std::string_view::npos) {
      return spoken;
    }
    spoken += " punt ";
    start = point + 1;
  }
}

// A word in capitals is a word spoken, not letters spelt ("AU" is "au", not "a-u").
std::string SpokenWord(std::string_view word) {
  if (IsVersion(word)) {
    return SpokenVersion(word);
  }
  if (word.size() == 1 && IsDigit(word.front())) {
    return SpokenNumber(word);
  }
  // The game's name with the stress on its first syllable: eSpeak NG's Dutch stresses a
  // final "-bel" ("rebel") and says "Tobbul" as "TOB-bul", the u of "put" the nearest its
  // rules come there to the schwa of "Tobbel".
  if (word == "Tobbel") {
    return "Tobbul";
  }
  bool capitals = word.size() >= 2;
  for (const char c : word) {
    capitals = capitals && IsCapital(c);
  }
  if (!capitals) {
    return encoding::Utf8FromCodePage437(word);
  }
  std::string lower(word);
  for (char& c : lower) {
    c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::string SpokenText(std::string_view line) {
  std::string spoken;
  // Whether a space belongs before whatever comes next, unless it closes.
  bool spaceDue = false;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (IsSpace(c)) {
      spaceDue = !spoken.empty();
      ++at;
      continue;
    }
    if (IsClosingMark(c)) {
      if (spoken.empty() || spoken.back() != c) {
        spoken.push_back(c);
      }
      spaceDue = true;
      ++at;
      continue;
    }
    if (spaceDue && spoken.back() != '(') {
      spoken.push_back(' ');
    }
    spaceDue = false;
    if (IsWordCharacter(c)) {
      const std::size_t end = WordEnd(line, at);
      spoken += SpokenWord(line.substr(at, end - at));
      at = end;
    } else {
      spoken += encoding::Utf8FromCodePage437(line.substr(at, 1));
      ++at;
    }
  }
  return spoken;
}

}  // namespace speech
