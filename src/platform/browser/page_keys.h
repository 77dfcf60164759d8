#pragma once

#include <string_view>

#include "platform/browser/page_protocol.h"
#include "platform/key_meanings.h"

namespace platform {

// A key-down on the page as the PC's key table takes it (platform/key_meanings.h): the
// key the DOM's `code` names, and the modifiers held (page_modifier's bits). The text it
// typed comes with it.
KeyPress PageKeyPress(std::string_view code, unsigned modifiers);

}  // namespace platform
