#pragma once

#include "platform/video_memory.h"

namespace platform {

// Where the program lays out its rows of answers, as a finger on a touch screen answers
// with them: a touch anywhere on a row presses where a click answers with that row. The
// program's start hands them down, for the machine knows nothing of the quiz.
struct TouchTargets {
  // All the rows together, the first at the top, each `rowHeight` high.
  ScreenBox rows;
  int rowHeight = 1;
  // Where a touch on a row presses: at x `pressX`, `pressBelowRowTop` below the row's top.
  int pressX = 0;
  int pressBelowRowTop = 0;
};

}  // namespace platform
