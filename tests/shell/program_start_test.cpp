#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graphics/graph.h"
#include "graphics/stroked_font.h"
#include "pictures/animations.h"
#include "pictures/sprite.h"
#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "platform/test/test_machine.h"
#include "quiz/program_values.h"
#include "quiz/question_bank.h"
#include "quiz/quiz_flow.h"
#include "shell/program.h"
#include "support/graphics_fixture.h"

namespace {

using platform::TestMachine;

int Play(TestMachine& machine) {
  platform::MachineScope scope(machine);
  return shell::RunTobbel();
}

constexpr std::string_view NoVgaMessage =
    "\n"
    "   Voor dit programma heb je een VGA-kaart nodig in je computer.\n"
    "   Helaas kan Tobbel zo'n kaart niet vinden.\n"
    "   Probeer het eens op een ander computer...\n"
    "\n"
    "Druk op ENTER om te stoppen";

TEST(NoDisplay, PrintsTheDutchMessageAndWaitsForOneLine) {
  for (const std::string input : {"", "\n", "wat ik typ\n", "zonder enter"}) {
    TestMachine machine(TestMachine::Setup{.display = false, .standardInput = input + "rest"});
    EXPECT_EQ(Play(machine), 0) << input;
    EXPECT_EQ(machine.ConsoleOutput(), NoVgaMessage) << input;
    EXPECT_FALSE(machine.InGraphicsMode());
  }
}

TEST(GraphicsFailure, TheFirstDrawingCallEndsWithExitCode1) {
  TestMachine machine(TestMachine::Setup{.graphicsModeStarts = false});
  EXPECT_EQ(Play(machine), 1);
  EXPECT_EQ(machine.ConsoleOutput(), "Graphics error: graphics not initialized (use InitGraph)\n");
}

TEST(ConsoleBreak, EndsTheGameAtTheNextKeyboardReadWith255) {
  TestMachine machine;
  machine.Type("3").DuringPause().Break();
  EXPECT_EQ(Play(machine), 255);
  EXPECT_FALSE(machine.InGraphicsMode()) << "the display is restored";
}

TEST(OpeningScene, BackgroundIsOneOfThreeColoursDrawnEvenly) {
  std::set<std::uint32_t> seen;
  int greens = 0;
  for (std::uint64_t timeOfDay = 1; timeOfDay <= 90; ++timeOfDay) {
    TestMachine machine(TestMachine::Setup{.timeOfDay = timeOfDay * 7919});
    machine.Key(platform::key::Escape);
    ASSERT_EQ(Play(machine), 0);
    const std::uint32_t corner = machine.PixelColour(639, 0);
    seen.insert(corner);
    greens += corner == 0xFF008200U ? 1 : 0;
    EXPECT_EQ(machine.PixelColour(639, 479), corner) << "the whole screen outside the question area";
  }
  // Light blue, light red, and dark green (0, 32, 0) instead of the usual light green.
  EXPECT_EQ(seen, (std::set<std::uint32_t>{0xFF5555FFU, 0xFFFF5555U, 0xFF008200U}));
  EXPECT_GT(greens, 15);
  EXPECT_LT(greens, 45);
}

TEST(OpeningScene, ThePuppetShowsInItsOwnColoursOverTheBackground) {
  TestMachine machine;
  machine.Do([&machine] {
    std::set<std::uint32_t> puppet;
    for (int y = 10; y < 294; ++y) {
      for (int x = 2; x < 77; ++x) {
        puppet.insert(machine.PixelColour(x, y));
      }
    }
    EXPECT_TRUE(puppet.contains(0xFFFFCE86U)) << "skin (63, 51, 33)";
    EXPECT_FALSE(puppet.contains(0xFFAA00AAU)) << "no magenta left";
    EXPECT_FALSE(puppet.contains(0xFF00AAAAU)) << "no cyan left";
  });
  machine.Key(platform::key::Escape);
  EXPECT_EQ(Play(machine), 0);
}

// The question area's top rows after the first question is drawn.
std::vector<std::uint8_t> QuestionLine(const TestMachine& machine) {
  std::vector<std::uint8_t> pixels;
  for (int y = 100; y < 130; ++y) {
    for (int x = 100; x < 400; ++x) {
      pixels.push_back(machine.PixelIndex(x, y));
    }
  }
  return pixels;
}

std::vector<std::uint8_t> FirstQuestionWithFont(std::span<const std::uint8_t> font, std::int16_t& quizFont) {
  TestMachine machine;
  platform::MachineScope scope(machine);
  support::OpenGraphics();
  quizFont = graphics::RegisterFont(font);
  quiz::QuizFont = quizFont;
  pictures::InitSpriteDrawer();
  pictures::InitAnimations();
  quiz::InitQuestions();
  std::vector<std::uint8_t> question;
  machine.Do([&question, &machine] { question = QuestionLine(machine); }).Key(platform::key::Escape);
  quiz::AskQuestions();
  graphics::CloseGraph();
  return question;
}

TEST(FontFailure, TheQuizFallsBackToThe8x8Font) {
  std::int16_t quizFont = 0;
  const std::array<std::uint8_t, 16> notAFont{};
  const std::vector<std::uint8_t> fallback = FirstQuestionWithFont(notAFont, quizFont);
  EXPECT_LT(quizFont, 0);

  TestMachine machine;
  platform::MachineScope scope(machine);
  support::OpenGraphics();
  graphics::SetViewPort(100, 100, 630, 450, graphics::ClipOff);
  graphics::OutTextXY(2, 0, "Wie is je vader?");
  EXPECT_EQ(fallback, QuestionLine(machine));
  graphics::CloseGraph();

  EXPECT_NE(FirstQuestionWithFont(graphics::BuiltInStrokedFont(), quizFont), fallback);
  EXPECT_EQ(quizFont, 8);
}

}  // namespace
