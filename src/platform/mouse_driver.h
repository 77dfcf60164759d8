#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace platform {

// The mouse driver behind interrupt 33h: it tracks the cursor in screen pixels,
// counts presses of the left and right buttons, and keeps the show/hide level of the
// cursor. Machines feed it what the pointer does; MouseService answers the game.
class MouseDriver {
 public:
  explicit MouseDriver(bool installed) : installed_(installed) {}

  void Service(MouseRegisters& registers);

  void MoveTo(int x, int y);
  void Press(int button);
  void Release(int button);

  [[nodiscard]] bool Installed() const { return installed_; }
  [[nodiscard]] bool CursorVisible() const { return cursorLevel_ == 0; }
  [[nodiscard]] int X() const { return x_; }
  [[nodiscard]] int Y() const { return y_; }
  // How often the driver was called, installed or not, to look at (a press poll that
  // slept asks again when it wakes).
  [[nodiscard]] int ServiceCalls() const { return serviceCalls_; }

  static constexpr int Left = 0;
  static constexpr int Right = 1;

 private:
  struct Button {
    bool down = false;
    std::uint16_t presses = 0;
    std::uint16_t lastPressX = 0;
    std::uint16_t lastPressY = 0;
  };

  bool installed_;
  int x_ = ScreenWidth / 2;
  int y_ = ScreenHeight / 2;
  // Shown when the level is 0; a reset hides the cursor (level -1).
  int cursorLevel_ = -1;
  std::array<Button, 2> buttons_{};
  int serviceCalls_ = 0;
};

}  // namespace platform
