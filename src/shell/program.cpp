#include "shell/program.h"

#include <utility>

#include "graphics/graph.h"
#include "graphics/stroked_font.h"
#include "mouse/mouse_record.h"
#include "pictures/animations.h"
#include "pictures/picture_set.h"
#include "pictures/sprite.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "quiz/answer_rows.h"
#include "quiz/program_values.h"
#include "quiz/question_bank.h"
#include "quiz/quiz_flow.h"

namespace shell {

namespace {

constexpr const char* NoVgaMessage =
    "\n"
    "   Voor dit programma heb je een VGA-kaart nodig in je computer.\n"
    "   Helaas kan Tobbel zo'n kaart niet vinden.\n"
    "   Probeer het eens op een ander computer...\n"
    "\n"
    "Druk op ENTER om te stoppen";

constexpr std::int16_t Transparent = 7;

void ChooseBackgroundColour() {
  switch (platform::Random(3)) {
    case 0: quiz::BackgroundColour = 9; break;
    case 1: quiz::BackgroundColour = 12; break;
    default:
      // Slot 10 becomes dark green for the rest of the run, the leaves included.
      quiz::BackgroundColour = 10;
      // Entry 10 is first pointed at register 10, since SetRGBPalette changes a register and not
      // an entry.
      graphics::SetPalette(10, 10);
      graphics::SetRGBPalette(10, 0, 32, 0);
      break;
  }
}

// The puppet's colours go into the registers after the scene is drawn; the change
// shows at once on everything already on the screen.
void SetPuppetColours() {
  for (const pictures::PuppetColour& colour : pictures::PuppetColours) {
    graphics::SetRGBPalette(colour.colourRegister, colour.red, colour.green, colour.blue);
  }
}

// The graphics library is set up before the driver is registered with it, and both come before
// RunProgram detects and opens a display. Randomize must precede the background's draw of a
// number.
void StartProgram() {
  pictures::InitSpriteDrawer();
  pictures::InitAnimations();
  graphics::InitGraphicsLibrary();
  graphics::RegisterDriver(graphics::BuiltInVgaDriver());
  mouse::MouseState.MouseInit();
  platform::Randomize();
  quiz::InitQuestions();
  RunProgram();
}

}  // namespace

void RunProgram() {
  std::int16_t driver = graphics::DetectDriver;
  std::int16_t mode = 0;
  graphics::DetectGraph(driver, mode);
  if (driver != graphics::VgaDriver) {
    platform::ConsoleWrite(NoVgaMessage);
    // The wait keeps the message readable until Enter is pressed.
    platform::ConsoleReadLine();
    return;
  }
  graphics::InitGraph(driver, mode, "--");
  // AskQuestions selects its font through QuizFont, so this must be set before the quiz starts.
  quiz::QuizFont = graphics::RegisterFont(graphics::BuiltInStrokedFont());
  ChooseBackgroundColour();
  graphics::SetFillStyle(graphics::SolidFill, quiz::BackgroundColour);
  // The background covers the whole screen, so it has to come before the sprites.
  graphics::Bar(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
  pictures::DrawSprite(Transparent, 2, 86, pictures::BodyPicture.data());
  pictures::DrawSprite(Transparent, 5, 10, pictures::HeadFrame0.data());
  SetPuppetColours();
  quiz::AskQuestions();
  graphics::CloseGraph();
}

int RunTobbel() {
  // Where a finger answers on a touch screen: the quiz's own rows.
  platform::SetTouchTargets(quiz::AnswerTouchTargets());
  int exitCode = 0;
  try {
    StartProgram();
  } catch (const platform::ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  // Whatever ended the program, the display goes back to the text console.
  graphics::CloseGraph();
  return exitCode;
}

int RunTobbelOn(std::unique_ptr<platform::Backend> backend, bool readAloud) {
  platform::Pc machine(std::move(backend));
  machine.ReadAloud(readAloud);
  const platform::MachineScope installed(machine);
  return RunTobbel();
}

}  // namespace shell
