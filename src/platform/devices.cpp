#include "platform/devices.h"

#include "encoding/code_page_437.h"

namespace platform {

void Devices::Type(std::string_view utf8) {
  for (const std::uint8_t code : encoding::CodePage437FromUtf8(utf8)) {
    keyboard.PutCharacter(code);
  }
}

}  // namespace platform
