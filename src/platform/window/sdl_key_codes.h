#pragma once

#include <SDL_keyboard.h>

#include "platform/key_meanings.h"

namespace platform {

// A key-down in the window as the PC's key table takes it (platform/key_meanings.h):
// which key it is and the modifiers held. The text it types follows in a text event.
KeyPress WindowKeyPress(const SDL_Keysym& key);

}  // namespace platform
