/*
 * Passes numbered requests to the mouse driver through four register fields and turns the replies
 * into button counts and positions. MouseReset has to run first: it finds out whether a driver
 * answers, and until it sets Present, showing, hiding and asking have no effect. It also fixes
 * whether later calls report text cells or pixels.
 */
#include "mouse/mouse_record.h"

#include "graphics/graph.h"
#include "platform/machine.h"

namespace mouse {

MouseRecord MouseState{};
std::int16_t MouseMaxX = 0;

namespace {

// Cells are 8 pixels wide and count from 1: pixel 0 gives 1, pixel 639 gives 80.
std::int16_t TextCell(std::uint16_t pixel) { return static_cast<std::int16_t>(pixel / 8 + 1); }

}  // namespace

void MouseRecord::MouseInit() {
  Present = false;
  Visible = false;
}

void MouseRecord::MouseCall() {
  platform::MouseRegisters registers{RegAX, RegBX, RegCX, RegDX};
  platform::MouseService(registers);
  RegAX = registers.ax;
  RegBX = registers.bx;
  RegCX = registers.cx;
  RegDX = registers.dx;
}

void MouseRecord::MouseReset(bool textMode) {
  RegAX = 0;
  MouseCall();
  Present = RegAX != 0;
  Visible = false;
  ButtonCount = static_cast<std::uint8_t>(RegBX & 0xFF);
  if (Present) {
    TextMode = textMode;
    if (!textMode) {
      MouseMaxX = static_cast<std::int16_t>(graphics::GetMaxX());
    }
  }
}

// Testing Visible first keeps show and hide paired: the driver counts them.
void MouseRecord::MouseShow() {
  if (Present && !Visible) {
    Visible = true;
    RegAX = 1;
    MouseCall();
  }
}

void MouseRecord::MouseHide() {
  if (Present && Visible) {
    Visible = false;
    RegAX = 2;
    MouseCall();
  }
}

std::int16_t MouseRecord::MousePressCount(std::uint8_t button) {
  if (!Present) {
    return 0;
  }
  RegAX = 5;
  if (button == BothButtons) {
    // Each nested call loads the registers itself. The left button is asked last, so PressX and
    // PressY end up with its position.
    const std::int16_t right = MousePressCount(RightButton);
    return static_cast<std::int16_t>(right + MousePressCount(LeftButton));
  }
  RegBX = button;
  MouseCall();
  const auto count = static_cast<std::int16_t>(RegBX);
  if (TextMode) {
    PressX = TextCell(RegCX);
    PressY = TextCell(RegDX);
  } else {
    PressX = static_cast<std::int16_t>(RegCX);
    PressY = static_cast<std::int16_t>(RegDX);
  }
  return count;
}

bool MouseRecord::MousePressed(std::uint8_t button) { return MousePressCount(button) != 0; }

void MouseRecord::MousePosition() {
  if (!Present) {
    return;
  }
  RegAX = 3;
  MouseCall();
  if (TextMode) {
    X = TextCell(RegCX);
    Y = TextCell(RegDX);
  } else if (MouseMaxX == 319) {
    // On a 320-pixel-wide screen the driver still counts columns from 0 to 639, so 639 becomes
    // 319.
    X = static_cast<std::int16_t>(RegCX / 2);
    Y = static_cast<std::int16_t>(RegDX);
  } else {
    X = static_cast<std::int16_t>(RegCX);
    Y = static_cast<std::int16_t>(RegDX);
  }
}

}  // namespace mouse
