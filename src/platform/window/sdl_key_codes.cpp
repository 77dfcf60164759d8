#include "platform/window/sdl_key_codes.h"

#include <array>

#include "platform/keyboard_buffer.h"

namespace platform {

namespace {

using Kind = KeyDownAction::Kind;

struct KeyCode {
  SDL_Scancode scancode;
  // Modifiers that must be held for this entry (any of the bits); 0: whatever is held.
  std::uint16_t modifiers;
  KeyDownAction action;
};

// Searched in order, so the entries that need a modifier come before the plain ones.
constexpr auto KeyCodes = std::to_array<KeyCode>({
    // Pause, Break and Ctrl+Break are one key; only with Ctrl does it break.
    {SDL_SCANCODE_PAUSE, KMOD_CTRL, {Kind::ConsoleBreak}},
    {SDL_SCANCODE_RETURN, KMOD_ALT, {Kind::ToggleFullScreen}},
    {SDL_SCANCODE_KP_ENTER, KMOD_ALT, {Kind::ToggleFullScreen}},
    {SDL_SCANCODE_F11, 0, {Kind::ToggleFullScreen}},
    {SDL_SCANCODE_ESCAPE, 0, {Kind::Character, key::Escape}},
    {SDL_SCANCODE_RETURN, 0, {Kind::Character, key::Enter}},
    {SDL_SCANCODE_KP_ENTER, 0, {Kind::Character, key::Enter}},
    {SDL_SCANCODE_BACKSPACE, 0, {Kind::Character, key::Backspace}},
    {SDL_SCANCODE_TAB, 0, {Kind::Character, key::Tab}},
    {SDL_SCANCODE_UP, 0, {Kind::Extended, scan::Up}},
    {SDL_SCANCODE_DOWN, 0, {Kind::Extended, scan::Down}},
    {SDL_SCANCODE_LEFT, 0, {Kind::Extended, scan::Left}},
    {SDL_SCANCODE_RIGHT, 0, {Kind::Extended, scan::Right}},
    {SDL_SCANCODE_HOME, 0, {Kind::Extended, scan::Home}},
    {SDL_SCANCODE_END, 0, {Kind::Extended, scan::End}},
    {SDL_SCANCODE_PAGEUP, 0, {Kind::Extended, scan::PageUp}},
    {SDL_SCANCODE_PAGEDOWN, 0, {Kind::Extended, scan::PageDown}},
    {SDL_SCANCODE_INSERT, 0, {Kind::Extended, scan::Insert}},
    {SDL_SCANCODE_DELETE, 0, {Kind::Extended, scan::Delete}},
    {SDL_SCANCODE_F1, 0, {Kind::Extended, scan::F1}},
    {SDL_SCANCODE_F2, 0, {Kind::ToggleReadingAloud}},
    {SDL_SCANCODE_F3, 0, {Kind::Extended, scan::F3}},
    {SDL_SCANCODE_F4, 0, {Kind::Extended, scan::F4}},
    {SDL_SCANCODE_F5, 0, {Kind::Extended, scan::F5}},
    {SDL_SCANCODE_F6, 0, {Kind::Extended, scan::F6}},
    {SDL_SCANCODE_F7, 0, {Kind::Extended, scan::F7}},
    {SDL_SCANCODE_F8, 0, {Kind::Extended, scan::F8}},
    {SDL_SCANCODE_F9, 0, {Kind::Extended, scan::F9}},
    {SDL_SCANCODE_F10, 0, {Kind::CycleScreenFit}},
    {SDL_SCANCODE_F12, 0, {Kind::Extended, scan::F12}},
});

}  // namespace

KeyDownAction KeyDownActionFor(const SDL_Keysym& key) {
  for (const KeyCode& entry : KeyCodes) {
    if (entry.scancode == key.scancode && (entry.modifiers == 0 || (key.mod & entry.modifiers) != 0)) {
      return entry.action;
    }
  }
  // Belgian and French layouts type "&", "é", "\"", ... on the number row without Shift
  // and the digits with it; a player answers with the digit printed on the key all the
  // same. With Shift, Ctrl or AltGr the key gives what the layout says.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0 &&
      (key.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_MODE | KMOD_RALT)) == 0) {
    const int digit = (key.scancode - SDL_SCANCODE_1 + 1) % 10;
    return {Kind::Character, static_cast<std::uint8_t>('0' + digit)};
  }
  return {};
}

}  // namespace platform
