/*
 * Switches the origin that drawing positions are relative to, between the question area and the
 * screen's corner, both unclipped.
 */
#include "pictures/question_area.h"

#include "graphics/graph.h"

namespace pictures {

void OpenQuestionArea(bool clear) {
  graphics::SetViewPort(QuestionAreaLeft, QuestionAreaTop, QuestionAreaRight, QuestionAreaBottom, graphics::ClipOff);
  if (clear) {
    graphics::ClearViewPort();
  }
}

void SetFullScreenDrawing() { graphics::SetViewPort(0, 0, 1, 1, graphics::ClipOff); }

}  // namespace pictures
