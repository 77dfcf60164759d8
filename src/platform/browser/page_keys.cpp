#include "platform/browser/page_keys.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

struct NamedKey {
  std::string_view code;
  std::uint8_t usage;
};

// The DOM's names of the keys the PC gives a meaning of their own and their USB HID
// usages, as the UI Events key codes list them; the number row and the function keys,
// which come in runs, are below. Every other key is left unnamed: all it gives is the
// text it types, whichever key it is.
constexpr auto NamedKeys = std::to_array<NamedKey>({
    {"Enter", 0x28},
    {"Escape", 0x29},
    {"Backspace", 0x2A},
    {"Tab", 0x2B},
    {"Pause", 0x48},
    {"Insert", 0x49},
    {"Home", 0x4A},
    {"PageUp", 0x4B},
    {"Delete", 0x4C},
    {"End", 0x4D},
    {"PageDown", 0x4E},
    {"ArrowRight", 0x4F},
    {"ArrowLeft", 0x50},
    {"ArrowDown", 0x51},
    {"ArrowUp", 0x52},
    {"NumpadEnter", 0x58},
});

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

int Usage(std::string_view code) {
  for (const NamedKey& named : NamedKeys) {
    if (named.code == code) {
      return named.usage;
    }
  }
  // The number row, "Digit1" to "Digit9" and then "Digit0".
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return 0x1E + (code[5] - '0' + 9) % 10;
  }
  if (const std::optional<int> number = FunctionKeyNumber(code)) {
    return 0x3A + *number - 1;
  }
  return 0;
}

}  // namespace

KeyPress PageKeyPress(std::string_view code, unsigned modifiers) {
  unsigned keys = 0;
  const auto hold = [&keys, modifiers](unsigned pageModifier, unsigned modifier) {
    if ((modifiers & pageModifier) != 0) {
      keys |= modifier;
    }
  };
  hold(page_modifier::Shift, held::Shift);
  hold(page_modifier::Control, held::Control);
  hold(page_modifier::Alt, held::Alt);
  hold(page_modifier::AltGr, held::AltGr);
  hold(page_modifier::System, held::System);
  return {static_cast<PhysicalKey>(Usage(code)), keys};
}

}  // namespace platform
