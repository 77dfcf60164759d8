#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

namespace platform {

// What a key-down in the window does besides the text it types. Keys that type a
// character arrive as text; this covers the keys that do not, the keys the window itself
// takes, and the number row, which answers with its digits on every layout.
struct KeyDownAction {
  enum class Kind {
    None,                // the key's text (if any) is all it gives
    Character,           // a control character: `code`
    Extended,            // a key without a character: 0, then scan code `code`
    ToggleFullScreen,    // taken by the window, not put in the keyboard buffer
    CycleScreenFit,      // the same
    ToggleReadingAloud,  // the same
    ConsoleBreak,        // Ctrl+Break
  };
  Kind kind = Kind::None;
  std::uint8_t code = 0;
};

KeyDownAction KeyDownActionFor(const SDL_Keysym& key);

}  // namespace platform
