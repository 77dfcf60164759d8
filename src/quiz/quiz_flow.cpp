#include "quiz/quiz_flow.h"

#include <string>

#include "graphics/graph.h"
#include "mouse/mouse_record.h"
#include "pictures/animations.h"
#include "pictures/pause.h"
#include "pictures/question_area.h"
#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "quiz/answer_rows.h"
#include "quiz/program_values.h"
#include "quiz/question_bank.h"

namespace quiz {

std::int16_t AnswerCount = 0;

namespace {

using mouse::MouseState;
using pictures::CurrentQuestion;

constexpr const char* InstructionWithMouse = "Kies het nummer van het antwoord of klik met de muis in het rode vakje";
constexpr const char* InstructionKeysOnly = "Kies het nummer van het antwoord";
// Who made the game, in Dutch as every text on the screen; the 8x8 font fits 73 characters
// between its start and the screen's right edge.
constexpr const char* CreditLine = "Tobbel 1.0 - gemaakt in 2026 door de makers van Tobbel";
constexpr std::uint8_t White = 15;
constexpr std::uint8_t LightRed = 12;
constexpr std::uint8_t Green = 2;

void DrawQuestion(const QuestionRecord& question) {
  graphics::SetFillStyle(graphics::SolidFill, LightRed);
  MouseState.MouseHide();
  graphics::ClearViewPort();
  AnswerCount = 0;
  graphics::OutTextXY(2, 0, question.QuestionText.View());
  // Rows are placed by slot number, so an empty slot leaves its row blank.
  for (int slot = 1; slot <= RowCount; ++slot) {
    const BankText& answer = question.Answers[static_cast<std::size_t>(slot - 1)];
    if (answer.Empty()) {
      continue;
    }
    ++AnswerCount;
    graphics::Bar3D(BoxLeft, BoxTop(slot), BoxRight, BoxBottom(slot), 0, false);
    const std::string label = {static_cast<char>('0' + slot), ':'};
    graphics::OutTextXY(LabelLeft, TextTop(slot), label);
    graphics::OutTextXY(AnswerLeft, TextTop(slot), answer.View());
  }
}

void ShowJudgement(std::int16_t answer, const QuestionRecord& question) {
  if (answer == question.RightAnswer) {
    graphics::SetFillStyle(graphics::SolidFill, Green);
    graphics::Bar3D(BoxLeft, BoxTop(answer), BoxRight, BoxBottom(answer), 0, false);
    pictures::Pause(200);
  } else {
    graphics::Line(BoxLeft, BoxTop(answer), BoxRight, BoxBottom(answer));
    graphics::Line(BoxLeft, BoxBottom(answer), BoxRight, BoxTop(answer));
    pictures::GrowNose();
  }
}

void ShowClosingScreen() {
  pictures::SetFullScreenDrawing();
  graphics::SetFillStyle(graphics::SolidFill, BackgroundColour);
  graphics::Bar(0, 450, 639, 479);
  pictures::OpenQuestionArea(true);
  pictures::BirdLands();
  graphics::OutTextXY(20, 20, "Het programma is afgelopen.");
  graphics::OutTextXY(20, 40, "Tot de volgende keer!");
  graphics::OutTextXY(20, 80, "Druk op ENTER");
  graphics::SetTextStyle(graphics::DefaultFont, graphics::HorizontalDirection, 0);
  graphics::OutTextXY(-50, 370, CreditLine);
  // What is typed before Enter is collected and thrown away.
  platform::ConsoleReadLine();
}

}  // namespace

std::int16_t ReadAnswer() {
  // The keyboard is always asked first, the mouse only when no key is waiting.
  while (!platform::KeyAvailable() && !MouseState.MousePressed(mouse::LeftButton)) {
  }
  std::int16_t result = NoAnswer;
  if (!platform::KeyAvailable()) {
    // Decoded from where the cursor is now, not where the button went down.
    MouseState.MousePosition();
    if (MouseState.X >= ClickZoneLeft && MouseState.X <= ClickZoneRight) {
      result = static_cast<std::int16_t>((MouseState.Y - ClickZoneTop) / RowHeight);
    }
  } else {
    // A key that arrived after the click wins over it.
    const std::uint8_t code = platform::ReadKey();
    if (code == 0) {
      platform::ReadKey();
    } else if (code == platform::key::Escape) {
      result = EscapeAnswer;
    } else if (code >= '0' && code <= '9') {
      result = static_cast<std::int16_t>(code - '0');
    }
  }
  return result;
}

void AskQuestions() {
  MouseState.MouseReset(false);
  graphics::OutTextXY(20, graphics::GetMaxY() - 20, MouseState.Present ? InstructionWithMouse : InstructionKeysOnly);
  graphics::SetColor(White);
  graphics::SetTextStyle(QuizFont, graphics::HorizontalDirection, 1);
  pictures::OpenQuestionArea(true);
  CurrentQuestion = 1;

  for (;;) {
    const QuestionRecord& question = Questions[static_cast<std::size_t>(CurrentQuestion - 1)];
    DrawQuestion(question);
    MouseState.MouseReset(false);
    MouseState.MouseShow();

    std::int16_t answer = NoAnswer;
    do {
      answer = ReadAnswer();
    } while (answer != EscapeAnswer && (answer < 1 || answer > AnswerCount));
    MouseState.MouseHide();
    if (answer == EscapeAnswer) {
      return;
    }
    // The head turns after the first answer, right or wrong, before it is judged.
    if (CurrentQuestion == 1) {
      pictures::TurnHead();
    }
    ShowJudgement(answer, question);
    MouseState.MouseReset(false);
    if (CurrentQuestion == QuestionCount) {
      break;
    }
    ++CurrentQuestion;
  }
  ShowClosingScreen();
}

}  // namespace quiz
