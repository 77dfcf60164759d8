#include "platform/devices.h"

#include <utility>

#include "encoding/code_page_437.h"

namespace platform {

namespace {

// Where a touch at (x, y) presses.
std::pair<int, int> TouchedPoint(const std::optional<TouchTargets>& touchTargets, int x, int y) {
  if (!touchTargets) {
    return {x, y};
  }
  const TouchTargets& targets = *touchTargets;
  const ScreenBox& rows = targets.rows;
  if (x < rows.left || x > rows.right || y < rows.top || y > rows.bottom) {
    return {x, y};
  }
  const int rowTop = rows.top + (y - rows.top) / targets.rowHeight * targets.rowHeight;
  return {targets.pressX, rowTop + targets.pressBelowRowTop};
}

}  // namespace

void Devices::TouchDown(int x, int y) {
  if (lineAwaited) {
    keyboard.PutCharacter(key::Enter);
    return;
  }
  const auto [pressX, pressY] = TouchedPoint(touchTargets, x, y);
  mouse.MoveTo(pressX, pressY);
  mouse.Press(MouseDriver::Left);
}

// The finger's answer is where it is when the program looks: a finger that slides off
// its row before then answers nothing, as a click moved out of its zone does.
void Devices::TouchMove(int x, int y) {
  const auto [atX, atY] = TouchedPoint(touchTargets, x, y);
  mouse.MoveTo(atX, atY);
}

void Devices::TouchUp(int x, int y) {
  TouchMove(x, y);
  mouse.Release(MouseDriver::Left);
}

void Devices::Type(std::string_view utf8) {
  for (const std::uint8_t code : encoding::CodePage437FromUtf8(utf8)) {
    keyboard.PutCharacter(code);
  }
}

}  // namespace platform
