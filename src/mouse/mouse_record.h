#pragma once

#include <cstdint>

// A thin wrapper over the mouse driver (interrupt 33h services 0, 1, 2, 3 and 5).
// Without a driver every operation but the reset does nothing and every press count
// is 0, so the rest of the game works from the keyboard alone.
namespace mouse {

struct MouseRecord {
  bool Present;
  bool Visible;
  bool TextMode;
  std::uint8_t ButtonCount;
  std::int16_t X;
  std::int16_t Y;
  std::int16_t PressX;
  std::int16_t PressY;
  std::uint16_t RegAX;
  std::uint16_t RegBX;
  std::uint16_t RegCX;
  std::uint16_t RegDX;

  void MouseInit();
  void MouseCall();
  void MouseReset(bool textMode);
  void MouseShow();
  void MouseHide();
  // button: 0 left, 1 right, 2 both
  std::int16_t MousePressCount(std::uint8_t button);
  bool MousePressed(std::uint8_t button);
  void MousePosition();
};

inline constexpr std::uint8_t LeftButton = 0;
inline constexpr std::uint8_t RightButton = 1;
inline constexpr std::uint8_t BothButtons = 2;

extern MouseRecord MouseState;
extern std::int16_t MouseMaxX;

}  // namespace mouse
