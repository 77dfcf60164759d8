#pragma once

#include "pictures/question_area.h"

// Where the rows of answers stand: in the question area, each row's answer box, label and
// text; on the screen, the zone beside each row that a click answers with it.
namespace quiz {

inline constexpr int RowHeight = 24;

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

}  // namespace quiz
