#include "platform/devices.h"

#include <utility>

#include "encoding/code_page_437.h"

namespace platform {

namespace {

// The answer rows as the quiz draws them: row i's label and text from y 24i + 144 down
// to their descenders at 24i + 164, its box from 24i + 152 to 24i + 165, all inside the
// question area (x 100 to 630). A row reaches up to the next row's text.
constexpr int QuestionAreaLeft = 100;
constexpr int QuestionAreaRight = 630;
constexpr int FirstRowTop = 24 + 143;
constexpr int RowHeight = 24;
constexpr int Rows = 6;
// Inside row i's click zone: the middle of its box.
constexpr int BoxMiddleX = 128;
constexpr int BoxMiddleBelowRowTop = 15;

// Where a touch at (x, y) presses.
std::pair<int, int> TouchedPoint(int x, int y) {
  if (x < QuestionAreaLeft || x > QuestionAreaRight || y < FirstRowTop || y >= FirstRowTop + Rows * RowHeight) {
    return {x, y};
  }
  const int rowTop = FirstRowTop + (y - FirstRowTop) / RowHeight * RowHeight;
  return {BoxMiddleX, rowTop + BoxMiddleBelowRowTop};
}

}  // namespace

void Devices::TouchDown(int x, int y) {
  if (lineAwaited) {
    keyboard.PutCharacter(key::Enter);
    return;
  }
  const auto [pressX, pressY] = TouchedPoint(x, y);
  mouse.MoveTo(pressX, pressY);
  mouse.Press(MouseDriver::Left);
}

// The finger's answer is where it is when the program looks: a finger that slides off
// its row before then answers nothing, as a click moved out of its zone does.
void Devices::TouchMove(int x, int y) {
  const auto [atX, atY] = TouchedPoint(x, y);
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
