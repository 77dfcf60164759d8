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

// The DOM's names of the keys of a PC keyboard and their USB HID usages, as the UI Events
// key codes list them; the letters, digits and function keys, which come in runs, are
// below.
constexpr auto NamedKeys = std::to_array<NamedKey>({
    {"Enter", 0x28},
    {"Escape", 0x29},
    {"Backspace", 0x2A},
    {"Tab", 0x2B},
    {"Space", 0x2C},
    {"Minus", 0x2D},
    {"Equal", 0x2E},
    {"BracketLeft", 0x2F},
    {"BracketRight", 0x30},
    {"Backslash", 0x31},
    {"Semicolon", 0x33},
    {"Quote", 0x34},
    {"Backquote", 0x35},
    {"Comma", 0x36},
    {"Period", 0x37},
    {"Slash", 0x38},
    {"CapsLock", 0x39},
    {"PrintScreen", 0x46},
    {"ScrollLock", 0x47},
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
    {"NumLock", 0x53},
    {"NumpadDivide", 0x54},
    {"NumpadMultiply", 0x55},
    {"NumpadSubtract", 0x56},
    {"NumpadAdd", 0x57},
    {"NumpadEnter", 0x58},
    {"NumpadDecimal", 0x63},
    {"IntlBackslash", 0x64},
    {"ContextMenu", 0x65},
    {"NumpadEqual", 0x67},
    {"NumpadComma", 0x85},
    {"IntlRo", 0x87},
    {"IntlYen", 0x89},
    {"ControlLeft", 0xE0},
    {"ShiftLeft", 0xE1},
    {"AltLeft", 0xE2},
    {"MetaLeft", 0xE3},
    {"ControlRight", 0xE4},
    {"ShiftRight", 0xE5},
    {"AltRight", 0xE6},
    {"MetaRight", 0xE7},
});

// The digit that is all there is after `prefix` in `code` ("Digit7", "Numpad0").
std::optional<int> DigitAfter(std::string_view code, std::string_view prefix) {
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix) || code.back() < '0' || code.back() > '9') {
    return std::nullopt;
  }
  return code.back() - '0';
}

// The number of function key `code` ("F1" to "F24").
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
  return number <= 24 ? std::optional<int>(number) : std::nullopt;
}

int Usage(std::string_view code) {
  for (const NamedKey& named : NamedKeys) {
    if (named.code == code) {
      return named.usage;
    }
  }
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return 0x04 + (code[3] - 'A');
  }
  // The number row and the keypad's digits run from 1 to 9, then 0.
  if (const std::optional<int> digit = DigitAfter(code, "Digit")) {
    return 0x1E + (*digit + 9) % 10;
  }
  if (const std::optional<int> digit = DigitAfter(code, "Numpad")) {
    return 0x59 + (*digit + 9) % 10;
  }
  if (const std::optional<int> number = FunctionKeyNumber(code)) {
    return *number <= 12 ? 0x3A + *number - 1 : 0x68 + *number - 13;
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
