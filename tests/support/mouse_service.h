#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace support {

// Calls the mouse driver's service `ax` as the game does, with `bx` for the services
// that take it; the registers as the driver leaves them.
inline platform::MouseRegisters CallMouse(platform::Pc& machine, std::uint16_t ax, std::uint16_t bx = 0) {
  platform::MouseRegisters registers{ax, bx, 0, 0};
  machine.MouseService(registers);
  return registers;
}

}  // namespace support
