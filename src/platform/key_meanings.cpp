#include "platform/key_meanings.h"

#include <array>
#include <optional>

namespace platform {

namespace {

using Kind = KeyMeaning::Kind;
using Key = PhysicalKey;

struct Entry {
  PhysicalKey key;
  // Modifiers that must be held for this entry (any of them); 0: whatever is held.
  std::uint8_t needs;
  KeyMeaning meaning;
  // What the key means on the page instead, where that differs.
  std::optional<KeyMeaning> onPage;
};

constexpr KeyMeaning Code(std::uint8_t code) { return {Kind::Character, code}; }
constexpr KeyMeaning Extended(std::uint8_t scanCode) { return {Kind::Extended, scanCode}; }
constexpr KeyMeaning Taken(Kind kind) { return {kind}; }
// Nothing for the PC: the page leaves the key to whoever has it there.
constexpr KeyMeaning LeftToThePage = {Kind::None};

// Searched in order, so the entries that need a modifier come before the plain ones.
constexpr auto Entries = std::to_array<Entry>({
    // Pause, Break and Ctrl+Break are one key; only with Ctrl does it break.
    {Key::Pause, held::Control, Taken(Kind::ConsoleBreak)},
    {Key::Enter, held::Alt, Taken(Kind::ToggleFullScreen)},
    {Key::KeypadEnter, held::Alt, Taken(Kind::ToggleFullScreen)},
    // F11 is the browser's own full screen.
    {Key::F11, 0, Taken(Kind::ToggleFullScreen), LeftToThePage},
    {Key::Escape, 0, Code(key::Escape)},
    {Key::Enter, 0, Code(key::Enter)},
    {Key::KeypadEnter, 0, Code(key::Enter)},
    {Key::Backspace, 0, Code(key::Backspace)},
    {Key::Tab, 0, Code(key::Tab)},
    {Key::Up, 0, Extended(scan::Up)},
    {Key::Down, 0, Extended(scan::Down)},
    {Key::Left, 0, Extended(scan::Left)},
    {Key::Right, 0, Extended(scan::Right)},
    {Key::Home, 0, Extended(scan::Home)},
    {Key::End, 0, Extended(scan::End)},
    {Key::PageUp, 0, Extended(scan::PageUp)},
    {Key::PageDown, 0, Extended(scan::PageDown)},
    {Key::Insert, 0, Extended(scan::Insert)},
    {Key::Delete, 0, Extended(scan::Delete)},
    {Key::F1, 0, Extended(scan::F1)},
    // On the page the reading-aloud switch is the page's own (its speaker button's key).
    {Key::F2, 0, Taken(Kind::ToggleReadingAloud), LeftToThePage},
    {Key::F3, 0, Extended(scan::F3)},
    {Key::F4, 0, Extended(scan::F4)},
    {Key::F5, 0, Extended(scan::F5)},
    {Key::F6, 0, Extended(scan::F6)},
    {Key::F7, 0, Extended(scan::F7)},
    {Key::F8, 0, Extended(scan::F8)},
    {Key::F9, 0, Extended(scan::F9)},
    // The page always fills its place by the one rule: it has no other fit to switch to.
    {Key::F10, 0, Taken(Kind::CycleScreenFit), Extended(scan::F10)},
    {Key::F12, 0, Extended(scan::F12)},
});

// The number row's digit, 1 to 9 and then 0.
std::optional<std::uint8_t> NumberRowDigit(PhysicalKey key) {
  const int place = static_cast<int>(key) - static_cast<int>(Key::Digit1);
  if (place < 0 || key > Key::Digit0) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>('0' + (place + 1) % 10);
}

}  // namespace

KeyMeaning MeaningOf(const KeyPress& press, KeyWorld world) {
  for (const Entry& entry : Entries) {
    if (entry.key == press.key && (entry.needs == 0 || (press.held & entry.needs) != 0)) {
      return world == KeyWorld::Page && entry.onPage ? *entry.onPage : entry.meaning;
    }
  }
  // The browser's shortcuts are its own: Ctrl or the system key with any other key. Ctrl
  // with Alt is AltGr on some systems, which types.
  if (world == KeyWorld::Page &&
      ((press.held & held::System) != 0 || ((press.held & held::Control) != 0 && (press.held & held::Alt) == 0))) {
    return LeftToThePage;
  }
  // Belgian and French layouts type "&", "é", "\"", ... on the number row without Shift
  // and the digits with it; a player answers with the digit printed on the key all the
  // same. With Shift, Ctrl or AltGr the key gives what the layout says.
  if (const std::optional<std::uint8_t> digit = NumberRowDigit(press.key);
      digit && (press.held & (held::Shift | held::Control | held::AltGr)) == 0) {
    return Code(*digit);
  }
  return {};
}

bool PutCode(const KeyMeaning& meaning, KeyboardBuffer& keyboard) {
  switch (meaning.kind) {
    case Kind::Character: keyboard.PutCharacter(meaning.code); return true;
    case Kind::Extended: keyboard.PutExtended(meaning.code); return true;
    default: return false;
  }
}

}  // namespace platform
