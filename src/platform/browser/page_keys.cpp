#include "platform/browser/page_keys.h"

#include <array>
#include <optional>

namespace platform {

namespace {

struct NamedKey {
  std::string_view code;
  PhysicalKey key;
};

// The DOM's names (the UI Events key codes) of the keys the PC gives a meaning of their
// own; the number row and the function keys, which come in runs, are below. Every other
// key is left unnamed: all it gives is the text it types, whichever key it is.
constexpr auto NamedKeys = std::to_array<NamedKey>({
    {"Enter", PhysicalKey::Enter},
    {"Escape", PhysicalKey::Escape},
    {"Backspace", PhysicalKey::Backspace},
    {"Tab", PhysicalKey::Tab},
    {"Pause", PhysicalKey::Pause},
    {"Insert", PhysicalKey::Insert},
    {"Home", PhysicalKey::Home},
    {"PageUp", PhysicalKey::PageUp},
    {"Delete", PhysicalKey::Delete},
    {"End", PhysicalKey::End},
    {"PageDown", PhysicalKey::PageDown},
    {"ArrowRight", PhysicalKey::Right},
    {"ArrowLeft", PhysicalKey::Left},
    {"ArrowDown", PhysicalKey::Down},
    {"ArrowUp", PhysicalKey::Up},
    {"NumpadEnter", PhysicalKey::KeypadEnter},
});

// The key `places` keys after `first` in a run whose usages follow one another.
PhysicalKey After(PhysicalKey first, int places) { return static_cast<PhysicalKey>(static_cast<int>(first) + places); }

// The number of function key `code` ("F1" to "F12").
std::optional<int> FunctionKeyNumber(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F' || code[1] == '0') {
    return std::nullopt;
  }
  int number = 0;
  for (const char c : code.substr(1)) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    number = number * 10 + (c - '0');
  }
  return number <= 12 ? std::optional<int>(number) : std::nullopt;
}

PhysicalKey KeyNamed(std::string_view code) {
  for (const NamedKey& named : NamedKeys) {
    if (named.code == code) {
      return named.key;
    }
  }
  // The number row, "Digit1" to "Digit9" and then "Digit0".
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return After(PhysicalKey::Digit1, (code[5] - '0' + 9) % 10);
  }
  if (const std::optional<int> number = FunctionKeyNumber(code)) {
    return After(PhysicalKey::F1, *number - 1);
  }
  return PhysicalKey::Unknown;
}

}  // namespace

KeyPress PageKeyPress(std::string_view code, unsigned modifiers) { return {KeyNamed(code), modifiers}; }

}  // namespace platform
