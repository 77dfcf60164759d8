#include "platform/mouse_driver.h"

#include <algorithm>

namespace platform {

void MouseDriver::Service(MouseRegisters& registers) {
  ++serviceCalls_;
  if (!installed_) {
    // No driver answers: every register comes back as it went in.
    return;
  }
  switch (registers.ax) {
    case 0:
      registers.ax = 0xFFFF;
      registers.bx = 2;
      cursorLevel_ = -1;
      for (Button& button : buttons_) {
        button.presses = 0;
      }
      break;
    case 1: cursorLevel_ = std::min(cursorLevel_ + 1, 0); break;
    case 2: --cursorLevel_; break;
    case 3:
      registers.bx = static_cast<std::uint16_t>((buttons_[0].down ? 1 : 0) | (buttons_[1].down ? 2 : 0));
      registers.cx = static_cast<std::uint16_t>(x_);
      registers.dx = static_cast<std::uint16_t>(y_);
      break;
    case 5: {
      if (registers.bx > 1) {
        registers.bx = 0;
        break;
      }
      Button& button = buttons_[registers.bx];
      registers.ax = static_cast<std::uint16_t>((buttons_[0].down ? 1 : 0) | (buttons_[1].down ? 2 : 0));
      registers.bx = button.presses;
      registers.cx = button.lastPressX;
      registers.dx = button.lastPressY;
      button.presses = 0;
      break;
    }
    default: break;
  }
}

void MouseDriver::MoveTo(int x, int y) {
  x_ = std::clamp(x, 0, ScreenWidth - 1);
  y_ = std::clamp(y, 0, ScreenHeight - 1);
}

void MouseDriver::Press(int button) {
  Button& b = buttons_[static_cast<std::size_t>(button & 1)];
  b.down = true;
  if (b.presses < 0xFFFF) {
    ++b.presses;
  }
  b.lastPressX = static_cast<std::uint16_t>(x_);
  b.lastPressY = static_cast<std::uint16_t>(y_);
}

void MouseDriver::Release(int button) { buttons_[static_cast<std::size_t>(button & 1)].down = false; }

}  // namespace platform
