#pragma once

#include "pictures/question_area.h"
#include "platform/touch_targets.h"

// Where the rows of answers stand: in the question area, each row's answer box, label and
// text; on the screen, the zone beside each row that a click answers with it.
namespace quiz {

inline constexpr int RowHeight = 24;
// One row for each answer slot.
inline constexpr int RowCount = 6;

constexpr int BoxTop(int row) { return RowHeight * row + 52; }
constexpr int BoxBottom(int row) { return RowHeight * row + 65; }
constexpr int TextTop(int row) { return RowHeight * row + 44; }
inline constexpr int BoxLeft = 22;
inline constexpr int BoxRight = 35;
inline constexpr int LabelLeft = 40;
inline constexpr int AnswerLeft = 60;

// The click zone of row i runs from a pixel inside the box's left edge, 22 pixels wide,
// and from the top of the box down to the top of the next row's box.
inline constexpr int ClickZoneLeft = pictures::QuestionAreaLeft + BoxLeft + 1;
inline constexpr int ClickZoneRight = ClickZoneLeft + 21;
inline constexpr int ClickZoneTop = pictures::QuestionAreaTop + BoxTop(0);

// The rows as a finger on a touch screen answers with them: each from just above its
// text down to the next row's, across the question area; a touch on a row presses in the
// middle of its box, inside its click zone.
constexpr platform::TouchTargets AnswerTouchTargets() {
  const int firstRowTop = pictures::QuestionAreaTop + TextTop(1) - 1;
  return {.rows = {pictures::QuestionAreaLeft, firstRowTop, pictures::QuestionAreaRight,
                   firstRowTop + RowCount * RowHeight - 1},
          .rowHeight = RowHeight,
          .pressX = pictures::QuestionAreaLeft + (BoxLeft + BoxRight) / 2,
          .pressBelowRowTop = pictures::QuestionAreaTop + (BoxTop(1) + BoxBottom(1)) / 2 - firstRowTop};
}

}  // namespace quiz
