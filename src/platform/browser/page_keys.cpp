#include "platform/browser/page_keys.h"

#include <array>

#include "platform/keyboard_buffer.h"

namespace platform {

namespace {

using Kind = PageKeyAction::Kind;

struct KeyCode {
  std::string_view code;
  // Modifiers that must be held for this entry (any of the bits); 0: whatever is held.
  unsigned modifiers;
  PageKeyAction action;
};

// Searched in order, so the entries that need a modifier come before the plain ones. The
// function keys the browser keeps for itself (F11, its full screen) are not here, nor F2,
// which the page takes to switch reading aloud.
constexpr auto KeyCodes = std::to_array<KeyCode>({
    // Pause, Break and Ctrl+Break are one key; only with Ctrl does it break.
    {"Pause", page_modifier::Control, {Kind::ConsoleBreak}},
    {"Enter", page_modifier::Alt, {Kind::ToggleFullScreen}},
    {"NumpadEnter", page_modifier::Alt, {Kind::ToggleFullScreen}},
    {"Escape", 0, {Kind::Character, key::Escape}},
    {"Enter", 0, {Kind::Character, key::Enter}},
    {"NumpadEnter", 0, {Kind::Character, key::Enter}},
    {"Backspace", 0, {Kind::Character, key::Backspace}},
    {"Tab", 0, {Kind::Character, key::Tab}},
    {"ArrowUp", 0, {Kind::Extended, scan::Up}},
    {"ArrowDown", 0, {Kind::Extended, scan::Down}},
    {"ArrowLeft", 0, {Kind::Extended, scan::Left}},
    {"ArrowRight", 0, {Kind::Extended, scan::Right}},
    {"Home", 0, {Kind::Extended, scan::Home}},
    {"End", 0, {Kind::Extended, scan::End}},
    {"PageUp", 0, {Kind::Extended, scan::PageUp}},
    {"PageDown", 0, {Kind::Extended, scan::PageDown}},
    {"Insert", 0, {Kind::Extended, scan::Insert}},
    {"Delete", 0, {Kind::Extended, scan::Delete}},
    {"F1", 0, {Kind::Extended, scan::F1}},
    {"F3", 0, {Kind::Extended, scan::F3}},
    {"F4", 0, {Kind::Extended, scan::F4}},
    {"F5", 0, {Kind::Extended, scan::F5}},
    {"F6", 0, {Kind::Extended, scan::F6}},
    {"F7", 0, {Kind::Extended, scan::F7}},
    {"F8", 0, {Kind::Extended, scan::F8}},
    {"F9", 0, {Kind::Extended, scan::F9}},
    {"F10", 0, {Kind::Extended, scan::F10}},
    {"F12", 0, {Kind::Extended, scan::F12}},
});

}  // namespace

PageKeyAction PageKeyActionFor(std::string_view code, bool typesCharacter, unsigned modifiers) {
  for (const KeyCode& entry : KeyCodes) {
    if (entry.code == code && (entry.modifiers == 0 || (modifiers & entry.modifiers) != 0)) {
      return entry.action;
    }
  }
  // Ctrl and the system key make shortcuts, not text; Ctrl with Alt is AltGr on some
  // systems, which types.
  const bool shortcut = (modifiers & page_modifier::System) != 0 ||
                        ((modifiers & page_modifier::Control) != 0 && (modifiers & page_modifier::Alt) == 0);
  return typesCharacter && !shortcut ? PageKeyAction{Kind::Text} : PageKeyAction{};
}

}  // namespace platform
