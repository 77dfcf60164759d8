#pragma once

#include <cstdint>
#include <string_view>

#include "platform/browser/page_protocol.h"

namespace platform {

// What a key-down on the page gives the PC, from the key's place on the keyboard (the
// DOM's `code`) and the character it types (the DOM's `key`, when that is one
// character), as the window does from its scancodes and text.
struct PageKeyAction {
  enum class Kind {
    None,              // nothing for the keyboard buffer
    Character,         // a control character: `code`
    Extended,          // a key without a character: 0, then scan code `code`
    Text,              // the character typed, through the code page
    ToggleFullScreen,  // taken by the page, not put in the keyboard buffer
    ConsoleBreak,      // Ctrl+Break
  };
  Kind kind = Kind::None;
  std::uint8_t code = 0;
};

PageKeyAction PageKeyActionFor(std::string_view code, bool typesCharacter, unsigned modifiers);

}  // namespace platform
