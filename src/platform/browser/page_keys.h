#pragma once

#include <string_view>

#include "platform/key_meanings.h"

namespace platform {

// A key-down on the page as the PC's key table takes it (platform/key_meanings.h): the
// key the DOM's `code` names, and the modifiers held (the table's own bits, as the page
// sends them). The text it typed comes with it.
KeyPress PageKeyPress(std::string_view code, unsigned modifiers);

}  // namespace platform
