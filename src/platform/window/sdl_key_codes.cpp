#include "platform/window/sdl_key_codes.h"

namespace platform {

namespace {

// SDL's scancodes are the keys' USB HID usages up to the keyboard page's last, the right
// system key; past it come keys of SDL's own (media keys, ...), which mean nothing here.
constexpr int LastKeyboardUsage = SDL_SCANCODE_RGUI;

constexpr bool IsUsage(PhysicalKey key, SDL_Scancode scancode) { return static_cast<int>(key) == scancode; }
static_assert(IsUsage(PhysicalKey::Digit1, SDL_SCANCODE_1) && IsUsage(PhysicalKey::Digit0, SDL_SCANCODE_0) &&
              IsUsage(PhysicalKey::Enter, SDL_SCANCODE_RETURN) && IsUsage(PhysicalKey::Escape, SDL_SCANCODE_ESCAPE) &&
              IsUsage(PhysicalKey::Backspace, SDL_SCANCODE_BACKSPACE) && IsUsage(PhysicalKey::Tab, SDL_SCANCODE_TAB) &&
              IsUsage(PhysicalKey::F1, SDL_SCANCODE_F1) && IsUsage(PhysicalKey::F12, SDL_SCANCODE_F12) &&
              IsUsage(PhysicalKey::Pause, SDL_SCANCODE_PAUSE) && IsUsage(PhysicalKey::Insert, SDL_SCANCODE_INSERT) &&
              IsUsage(PhysicalKey::Home, SDL_SCANCODE_HOME) && IsUsage(PhysicalKey::PageUp, SDL_SCANCODE_PAGEUP) &&
              IsUsage(PhysicalKey::Delete, SDL_SCANCODE_DELETE) && IsUsage(PhysicalKey::End, SDL_SCANCODE_END) &&
              IsUsage(PhysicalKey::PageDown, SDL_SCANCODE_PAGEDOWN) &&
              IsUsage(PhysicalKey::Right, SDL_SCANCODE_RIGHT) && IsUsage(PhysicalKey::Left, SDL_SCANCODE_LEFT) &&
              IsUsage(PhysicalKey::Down, SDL_SCANCODE_DOWN) && IsUsage(PhysicalKey::Up, SDL_SCANCODE_UP) &&
              IsUsage(PhysicalKey::KeypadEnter, SDL_SCANCODE_KP_ENTER));

}  // namespace

// The right Alt is an Alt key, and the AltGr of the layouts that have one (SDL names
// another layout's AltGr its mode key).
KeyPress WindowKeyPress(const SDL_Keysym& key) {
  const PhysicalKey physical =
      key.scancode <= LastKeyboardUsage ? static_cast<PhysicalKey>(key.scancode) : PhysicalKey::Unknown;
  unsigned modifiers = 0;
  const auto hold = [&modifiers, &key](unsigned sdlModifiers, unsigned modifier) {
    if ((key.mod & sdlModifiers) != 0) {
      modifiers |= modifier;
    }
  };
  hold(KMOD_SHIFT, held::Shift);
  hold(KMOD_CTRL, held::Control);
  hold(KMOD_ALT, held::Alt);
  hold(KMOD_RALT | KMOD_MODE, held::AltGr);
  hold(KMOD_GUI, held::System);
  return {physical, modifiers};
}

}  // namespace platform
