#pragma once

// The two drawing settings the quiz and the animations switch between.
namespace pictures {

inline constexpr int QuestionAreaLeft = 100;
inline constexpr int QuestionAreaTop = 100;
inline constexpr int QuestionAreaRight = 630;
inline constexpr int QuestionAreaBottom = 450;

// The viewport (100,100)-(630,450) without clipping, in which questions, answers and
// closing texts are drawn; cleared to black when `clear` is true.
void OpenQuestionArea(bool clear);

// The viewport (0,0)-(1,1) without clipping: positions are screen positions and only
// the screen's edges cut.
void SetFullScreenDrawing();

}  // namespace pictures
