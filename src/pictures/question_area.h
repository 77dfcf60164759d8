#pragma once

// The two drawing settings the quiz and the animations switch between.
namespace pictures {

// The viewport (100,100)-(630,450) without clipping, in which questions, answers and
// closing texts are drawn; cleared to black when `clear` is true.
void OpenQuestionArea(bool clear);

// The viewport (0,0)-(1,1) without clipping: positions are screen positions and only
// the screen's edges cut.
void SetFullScreenDrawing();

}  // namespace pictures
