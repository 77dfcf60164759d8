// One table of what each key means to the PC, run through both worlds' translations: the
// window's (SDL's scancode and modifiers) and the page's (the DOM's `code` and the
// modifier bits the page sends).
#include "platform/key_meanings.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "platform/browser/page_keys.h"
#include "platform/window/sdl_key_codes.h"

namespace platform {

void PrintTo(const KeyMeaning& meaning, std::ostream* out) {
  *out << "kind " << static_cast<int>(meaning.kind) << ", code " << static_cast<int>(meaning.code);
}

}  // namespace platform

namespace {

using platform::KeyMeaning;
using platform::KeyPress;
using platform::KeyWorld;
using Kind = KeyMeaning::Kind;
namespace held = platform::held;

SDL_Keysym WindowKey(const char* name, unsigned modifiers) {
  SDL_Keysym key{};
  key.scancode = SDL_GetScancodeFromName(name);
  EXPECT_NE(key.scancode, SDL_SCANCODE_UNKNOWN) << name;
  const auto hold = [&key, modifiers](unsigned modifier, SDL_Keymod sdlModifier) {
    if ((modifiers & modifier) != 0) {
      key.mod = static_cast<Uint16>(key.mod | sdlModifier);
    }
  };
  hold(held::Shift, KMOD_LSHIFT);
  hold(held::Control, KMOD_LCTRL);
  hold(held::Alt, KMOD_LALT);
  hold(held::AltGr, KMOD_MODE);
  hold(held::System, KMOD_LGUI);
  return key;
}

constexpr KeyMeaning Text{Kind::Text};
constexpr KeyMeaning Nothing{Kind::None};
constexpr KeyMeaning Code(std::uint8_t code) { return {Kind::Character, code}; }
constexpr KeyMeaning Extended(std::uint8_t scanCode) { return {Kind::Extended, scanCode}; }

struct KeyCase {
  const char* name;
  const char* windowKey;  // as SDL names it
  const char* pageCode;   // as the DOM names it
  unsigned held;
  KeyMeaning meaning;
  // Where the page leaves the key to the browser, or to the page around the program.
  std::optional<KeyMeaning> onPage;
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) { *out << keyCase.name; }

class KeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, TheSameKeyMeansTheSameOnTheDesktopAndOnThePage) {
  const KeyCase& c = GetParam();
  const KeyPress window = platform::WindowKeyPress(WindowKey(c.windowKey, c.held));
  const KeyPress page = platform::PageKeyPress(c.pageCode, c.held);
  // The page names only the keys that mean something of their own; any other gives its
  // text in both worlds, whichever key it is.
  if (page.key != platform::PhysicalKey::Unknown || c.meaning != Text) {
    EXPECT_EQ(window.key, page.key) << "one key, whichever world names it";
  }
  EXPECT_EQ(window.held, page.held);
  EXPECT_EQ(platform::MeaningOf(window, KeyWorld::Desktop), c.meaning);
  EXPECT_EQ(platform::MeaningOf(page, KeyWorld::Page), c.onPage.value_or(c.meaning));
}

constexpr unsigned Shift = held::Shift;
constexpr unsigned Control = held::Control;
constexpr unsigned Alt = held::Alt;
constexpr unsigned AltGr = held::AltGr;
constexpr unsigned System = held::System;

constexpr auto KeyCases = std::to_array<KeyCase>({
    KeyCase{"Escape", "Escape", "Escape", 0, Code(27)},
    KeyCase{"EscapeWithCtrl", "Escape", "Escape", Control, Code(27)},
    KeyCase{"Enter", "Return", "Enter", 0, Code(13)},
    KeyCase{"KeypadEnter", "Keypad Enter", "NumpadEnter", 0, Code(13)},
    KeyCase{"Backspace", "Backspace", "Backspace", 0, Code(8)},
    KeyCase{"Tab", "Tab", "Tab", 0, Code(9)},
    KeyCase{"Up", "Up", "ArrowUp", 0, Extended(0x48)},
    KeyCase{"Down", "Down", "ArrowDown", 0, Extended(0x50)},
    KeyCase{"Left", "Left", "ArrowLeft", 0, Extended(0x4B)},
    KeyCase{"RightWithShift", "Right", "ArrowRight", Shift, Extended(0x4D)},
    KeyCase{"Home", "Home", "Home", 0, Extended(0x47)},
    KeyCase{"End", "End", "End", 0, Extended(0x4F)},
    KeyCase{"PageUp", "PageUp", "PageUp", 0, Extended(0x49)},
    KeyCase{"PageDown", "PageDown", "PageDown", 0, Extended(0x51)},
    KeyCase{"Insert", "Insert", "Insert", 0, Extended(0x52)},
    KeyCase{"Delete", "Delete", "Delete", 0, Extended(0x53)},
    KeyCase{"F1", "F1", "F1", 0, Extended(0x3B)},
    KeyCase{"F3", "F3", "F3", 0, Extended(0x3D)},
    KeyCase{"F9", "F9", "F9", 0, Extended(0x43)},
    KeyCase{"F12", "F12", "F12", 0, Extended(0x86)},
    KeyCase{"Digit1", "1", "Digit1", 0, Code('1')},
    KeyCase{"Digit3", "3", "Digit3", 0, Code('3')},
    KeyCase{"Digit9", "9", "Digit9", 0, Code('9')},
    KeyCase{"Digit0", "0", "Digit0", 0, Code('0')},
    KeyCase{"DigitWithAlt", "5", "Digit5", Alt, Code('5')},
    KeyCase{"DigitWithShiftTypes", "3", "Digit3", Shift, Text},
    KeyCase{"DigitWithAltGrTypes", "2", "Digit2", AltGr, Text},
    KeyCase{"DigitWithCtrl", "1", "Digit1", Control, Text, Nothing},
    KeyCase{"DigitWithTheSystemKey", "1", "Digit1", System, Code('1'), Nothing},
    KeyCase{"KeypadDigitTypes", "Keypad 7", "Numpad7", 0, Text},
    KeyCase{"LetterTypes", "A", "KeyA", 0, Text},
    KeyCase{"LetterWithShiftTypes", "Q", "KeyQ", Shift, Text},
    KeyCase{"LetterWithCtrlAltTypes", "E", "KeyE", Control | Alt, Text},
    KeyCase{"LetterWithCtrl", "C", "KeyC", Control, Text, Nothing},
    KeyCase{"SpaceTypes", "Space", "Space", 0, Text},
    KeyCase{"AltEnterFullScreen", "Return", "Enter", Alt, KeyMeaning{Kind::ToggleFullScreen}},
    KeyCase{"AltKeypadEnterFullScreen", "Keypad Enter", "NumpadEnter", Alt, KeyMeaning{Kind::ToggleFullScreen}},
    KeyCase{"AltGrEnterIsEnter", "Return", "Enter", AltGr, Code(13)},
    KeyCase{"F11FullScreen", "F11", "F11", 0, KeyMeaning{Kind::ToggleFullScreen}, Nothing},
    KeyCase{"F2ReadingAloud", "F2", "F2", 0, KeyMeaning{Kind::ToggleReadingAloud}, Nothing},
    KeyCase{"F10ScreenFit", "F10", "F10", 0, KeyMeaning{Kind::CycleScreenFit}, Extended(0x44)},
    KeyCase{"Pause", "Pause", "Pause", 0, Text},
    KeyCase{"CtrlBreak", "Pause", "Pause", Control, KeyMeaning{Kind::ConsoleBreak}},
});

INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

// The keys that come in runs, each as the window library names it.
TEST(KeyTable, TheRunsOfKeysThePageNamesAreTheKeysTheWindowNames) {
  const auto same = [](const std::string& pageCode, const std::string& windowKey) {
    EXPECT_EQ(platform::PageKeyPress(pageCode, 0).key, platform::WindowKeyPress(WindowKey(windowKey.c_str(), 0)).key)
        << pageCode;
  };
  for (char digit = '0'; digit <= '9'; ++digit) {
    same(std::string("Digit") + digit, std::string(1, digit));
  }
  for (int number = 1; number <= 12; ++number) {
    same("F" + std::to_string(number), "F" + std::to_string(number));
  }
  for (const char* unnamed : {"", "Digit", "Digit10", "DigitA", "F0", "F13", "F1x", "KeyA", "Numpad3"}) {
    EXPECT_EQ(platform::PageKeyPress(unnamed, 0).key, platform::PhysicalKey::Unknown) << unnamed;
  }
}

// SDL's own keys past the keyboard page are none the table knows.
TEST(KeyTable, TheWindowLibrarysOwnKeysMeanNothingOfTheirOwn) {
  SDL_Keysym key{};
  key.scancode = SDL_SCANCODE_AUDIOPLAY;
  EXPECT_EQ(platform::WindowKeyPress(key).key, platform::PhysicalKey::Unknown);
}

}  // namespace
