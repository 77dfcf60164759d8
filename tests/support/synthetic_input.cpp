#include "support/synthetic_input.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/mouse_driver.h"

namespace platform::synthetic {

namespace {

Uint16 ModifierBits(Modifier modifier) {
  switch (modifier) {
    case Modifier::Shift: return KMOD_LSHIFT;
    case Modifier::Ctrl: return KMOD_LCTRL;
    case Modifier::Alt: return KMOD_LALT;
    case Modifier::AltGr: return KMOD_MODE;
    case Modifier::None: break;
  }
  return KMOD_NONE;
}

void Push(SDL_Event& event) {
  event.common.timestamp = SDL_GetTicks();
  if (SDL_PushEvent(&event) < 0) {
    throw std::runtime_error(std::string("the window's event queue refused an event: ") + SDL_GetError());
  }
}

}  // namespace

void KeyDown(std::string_view keyName, Modifier modifier) {
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(keyName).c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) {
    throw std::invalid_argument("no key is named " + std::string(keyName));
  }
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = ModifierBits(modifier);
  Push(event);
}

void Text(std::string_view utf8) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  const std::size_t length = std::min(utf8.size(), sizeof(event.text.text) - 1);
  std::copy_n(utf8.begin(), length, event.text.text);
  Push(event);
}

void MouseMove(int x, int y) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  Push(event);
}

void MouseButton(int button, bool pressed, int x, int y) {
  SDL_Event event{};
  event.button.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button == MouseDriver::Right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
  event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  Push(event);
}

void WindowFocus(bool gained) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Push(event);
}

void ResizeWindow(int width, int height) {
  // The window most recently made: a probe window before it is gone again.
  SDL_Window* newest = nullptr;
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) {
      newest = window;
    }
  }
  if (newest == nullptr) {
    throw std::runtime_error("there is no window to resize");
  }
  SDL_SetWindowSize(newest, width, height);
}

void WindowClose() {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(event);
}

}  // namespace platform::synthetic
