#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "window_harness.h"

namespace {

using window_test::Colour;
using window_test::Ending;
using window_test::Image;
using window_test::IsBackgroundColour;
using window_test::milliseconds;
using window_test::Size;
using window_test::TobbelSession;

// Every window pixel of one screen pixel shows the same colour.
bool WholePixels(const Image& image, int scale, int left, int top) {
  // Compares each block of scale by scale window pixels with its top left pixel. At scale 2 with
  // left 0, x = 639 starts at column 1278 and dx = 1 reaches 1279, the last of 1280; the image
  // must hold all 640 * scale columns and 480 * scale rows from left and top. At scale 1 a block
  // is one pixel compared with itself.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Colour colour = image.At(left + x * scale, top + y * scale);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          if (!(image.At(left + x * scale + dx, top + y * scale + dy) == colour)) {
            return false;
          }
        }
      }
    }
  }
  return true;
}

// The screen the game is given and the window it must open on it. The name ends up in the test's
// name and in that of the saved picture, so it must differ between cases.
struct DesktopCase {
  const char* name;
  Size desktop;
  Size window;
};

// GoogleTest finds this through the type's namespace, so it must stay beside the type; without it
// a failing case would be printed as raw bytes.
void PrintTo(const DesktopCase& desktop, std::ostream* out) { *out << desktop.name; }

class FirstQuestion : public testing::TestWithParam<DesktopCase> {};

TEST_P(FirstQuestion, ShowsAtAWholeScaleOfTheScreenInItsColours) {
  TobbelSession session(TOBBEL_BINARY, GetParam().desktop.width, GetParam().desktop.height);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  EXPECT_EQ(session.WindowSize(), GetParam().window);

  const std::optional<Image> window = session.CaptureWindow();
  // An assertion, not an expectation, because the lines below dereference the capture.
  ASSERT_TRUE(window);
  window->Save(std::string("window_first_question_") + GetParam().name);
  // The scale follows from the expected width, 1280 / 640 = 2, and the offsets are 0 because a
  // window of that size has no room for a border.
  EXPECT_TRUE(WholePixels(*window, GetParam().window.width / 640, 0, 0));

  // The points are in the 640 by 480 pixels of the game's screen, so the same ones serve both
  // scales; (639, 0) is the top right corner.
  EXPECT_PRED1(IsBackgroundColour, session.ScreenColour(639, 0));
  EXPECT_PRED1(IsBackgroundColour, session.ScreenColour(60, 470));
  EXPECT_EQ(session.ScreenColour(620, 440), window_test::Black) << "inside the question area";
  EXPECT_EQ(session.ScreenColour(101, 449), window_test::Black) << "inside the question area";
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(session.ScreenColour(support::BoxCentreX, support::BoxCentreY(row)), window_test::LightRed)
        << "answer box " << row;
  }
  EXPECT_EQ(session.ScreenColour(122, 176), window_test::White) << "the first box's edge";
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstQuestion,
                         testing::Values(DesktopCase{"scale1", {700, 540}, {640, 480}},
                                         DesktopCase{"scale2", {1600, 1200}, {1280, 960}}),
                         [](const testing::TestParamInfo<DesktopCase>& param) {
                           return std::string(param.param.name);
                         });

// The screen in whole pixels, centred, black around it, its first answer box light red.
bool ShowsTheScreen(const Image& window, const TobbelSession::Placement& placement) {
  // The first column and row past the screen: with left 110 and scale 2, right is 110 + 1280 =
  // 1390.
  const int right = placement.left + 640 * placement.scale;
  const int bottom = placement.top + 480 * placement.scale;
  // Each side either touches the window's edge or has a black pixel just outside it, probed
  // halfway along the window. The edge test has to come first: with left 0 the probe would read
  // column -1.
  const bool blackAround =
      (placement.left == 0 || window.At(placement.left - 1, window.height / 2) == window_test::Black) &&
      (right == window.width || window.At(right, window.height / 2) == window_test::Black) &&
      (placement.top == 0 || window.At(window.width / 2, placement.top - 1) == window_test::Black) &&
      (bottom == window.height || window.At(window.width / 2, bottom) == window_test::Black);
  // Aims at the middle of a scaled block instead of its corner; 0 at scale 1, 1 at scale 2.
  const int half = placement.scale / 2;
  // The single probes come first, so a picture that is plainly not ready yet is turned down before
  // WholePixels goes through the whole screen, over a million pixels at scale 2.
  return blackAround &&
         window.At(placement.left + support::BoxCentreX * placement.scale + half,
                   placement.top + support::BoxCentreY(1) * placement.scale + half) == window_test::LightRed &&
         WholePixels(window, placement.scale, placement.left, placement.top);
}

TEST(ResizedWindow, KeepsWholePixelsLetterboxed) {
  TobbelSession session(TOBBEL_BINARY, 1600, 1200);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  // Sizes where whole pixels fill nine tenths of the window's limiting side.
  for (const Size size : {Size{1500, 1000}, Size{700, 520}, Size{1280, 960}}) {
    const std::string name = "window_resized_" + std::to_string(size.width) + "x" + std::to_string(size.height);
    session.ResizeWindow(size.width, size.height);
    std::optional<Image> window;
    const bool shown = window_test::WaitUntil(
        [&] {
          const std::optional<TobbelSession::Placement> placement = session.ScreenPlacement();
          window = session.CaptureWindow();
          return session.WindowSize() == size && placement && window && ShowsTheScreen(*window, *placement);
        },
        milliseconds(5'000));
    if (window) {
      window->Save(name);
    }
    EXPECT_TRUE(shown) << name;
  }
}

// An answer shows in its box first: green when right, crossed out in white when wrong.
bool Answered(TobbelSession& session) {
  // Both colours count, as the question here is whether the key was taken, not whether the answer
  // was right. A colour that could not be read equals neither and leads to another try.
  return window_test::WaitUntil(
      [&session] {
        const std::optional<Colour> box = session.ScreenColour(support::BoxCentreX, support::BoxCentreY(1));
        return box == window_test::Green || box == window_test::White;
      },
      milliseconds(10'000));
}

class AnswerKey : public testing::TestWithParam<std::string> {};

TEST_P(AnswerKey, AnswersTheFirstQuestion) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  session.PressKeys({GetParam()});
  EXPECT_TRUE(Answered(session));
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

// Test names must be unique within the suite, and every key but "1" is called Keypad here, so a
// third key needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Keys, AnswerKey, testing::Values("1", "KP_1"),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param == "1" ? std::string("NumberRow") : std::string("Keypad");
                         });

// On the Belgian layout the number row types "&", "é", "\"", ... and the digits with Shift.
TEST(BelgianLayout, TheNumberRowAnswersWithTheDigitsOnItsKeys) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  // The layout has to be in place before the first key is sent, since it decides which key a name
  // such as "eacute" stands for.
  ASSERT_TRUE(window_test::LoadKeyboardLayout(session.Server().Display(), "be"));
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  // The right answers to the first three questions are 3, 2 and 2.
  for (const auto& [key, row] :
       std::vector<std::pair<std::string, int>>{{"quotedbl", 3}, {"eacute", 2}, {"shift+eacute", 2}}) {
    // The second and third presses use the same key, first plain and then with Shift, where it
    // types the digit 2; both must choose row 2.
    session.PressKeys({key});
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return session.ScreenColour(support::BoxCentreX, support::BoxCentreY(row)) == window_test::Green; },
        milliseconds(3'000)))
        << key;
    // Light red again means the next question is up. Without this wait the third round, also on
    // row 2, could take the green left from the second question for its own and pass though its
    // key did nothing.
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return session.ScreenColour(support::BoxCentreX, support::BoxCentreY(row)) == window_test::LightRed; },
        milliseconds(6'000)))
        << "the next question after " << key;
  }
  session.PressKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

class WindowEnd : public testing::TestWithParam<Ending> {};

// Each at the first question, where the game sleeps until something happens.
TEST_P(WindowEnd, EndsTheGameAtOnceWithItsCode) {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  GetParam().end(session);
  EXPECT_EQ(session.WaitForExit(milliseconds(5'000)), GetParam().exitCode);
  // The whole error output is compared, so a stray line from anywhere fails the test; an ending
  // without a report must leave it empty.
  const std::string expected = GetParam().report == nullptr ? "" : std::string("tobbel: ") + GetParam().report + "\n";
  EXPECT_EQ(session.Game().Errors(), expected);
}

// The same table drives the hanging sound device tests, so an ending added there is tried in both
// places.
INSTANTIATE_TEST_SUITE_P(Endings, WindowEnd, testing::ValuesIn(window_test::Endings()),
                         [](const testing::TestParamInfo<Ending>& param) { return std::string(param.param.name); });

// The display may go at any moment of the start too: the game ends with 1, or finds no
// display and waits with its message; it never crashes or hangs.
TEST(DisplayLost, DuringTheStartEndsTheGameCleanly) {
  // Seventeen starts, 25 ms apart in when the display goes. Each needs a server of its own,
  // because the run kills it.
  for (int delay = 0; delay <= 400; delay += 25) {
    window_test::XServer server(1024, 768);
    window_test::Process game(TOBBEL_BINARY, {"DISPLAY=" + server.Display(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    std::this_thread::sleep_for(milliseconds(delay));
    server.Kill();
    // A game that found no display waits for a line; closing its input releases it, where it would
    // otherwise sit out the ten seconds and count as hanging.
    game.CloseInput();
    const std::optional<int> exitCode = game.WaitForExit(milliseconds(10'000));
    ASSERT_TRUE(exitCode) << "still running, killed after " << delay << " ms";
    // Code 0 is accepted only with the message for a missing display; any other end must be code 1
    // with a report.
    if (*exitCode == 0) {
      EXPECT_NE(game.Output().find("VGA-kaart"), std::string::npos) << delay << " ms";
    } else {
      EXPECT_EQ(*exitCode, 1) << delay << " ms: " << game.Errors();
      EXPECT_NE(game.Errors().find("tobbel: "), std::string::npos) << delay << " ms";
    }
  }
}

// A break signal may come at any moment of the start too, while the window library
// starts and the voice with it: the game ends with 255 all the same.
TEST(BreakSignal, DuringTheStartEndsTheGameWith255) {
  const window_test::XServer server(1024, 768);
  for (int delay = 0; delay <= 300; delay += 20) {
    window_test::Process game(
        TOBBEL_BINARY, {"DISPLAY=" + server.Display(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"},
        window_test::StandardOutput::Collected, {"--read-aloud"});
    // Before the game watches for it, the signal would end it as it ends any program.
    ASSERT_TRUE(window_test::WaitUntil([&] { return window_test::BlocksSignal(game.Pid(), TOBBEL_BINARY, SIGTERM); },
                                       milliseconds(10'000)));
    // The delay counts from the moment the signal is blocked, not from the launch, so the sweep
    // covers the part of the start where the game itself must answer it.
    std::this_thread::sleep_for(milliseconds(delay));
    game.Signal(SIGTERM);
    EXPECT_EQ(game.WaitForExit(milliseconds(10'000)), 255) << delay << " ms: " << game.Errors();
  }
}

// An ending as the bird begins its flight on the closing screen, and whether the game
// ends at once (the bird flies no further) or at its next keyboard read, the closing
// wait (the bird lands first).
struct FlightEnding {
  const char* name;
  std::function<void(TobbelSession&)> end;
  int exitCode;
  bool atOnce;
};

void PrintTo(const FlightEnding& ending, std::ostream* out) { *out << ending.name; }

class EndingDuringTheFlight : public testing::TestWithParam<FlightEnding> {};

TEST_P(EndingDuringTheFlight, EndsTheGameWhenItsMeaningSays) {
  // Scale 1: the window's pixels are the screen's.
  TobbelSession session(TOBBEL_BINARY, 700, 540);
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  ASSERT_EQ(session.WindowSize(), (Size{640, 480}));
  const std::optional<Colour> background = session.ScreenColour(639, 0);
  session.PressKeys(window_test::RightAnswerKeys());
  // The bird comes in at (112, 10), over nothing but the background.
  const auto birdIn = [&] {
    const std::optional<Image> start = session.Desktop().Capture(session.Window(), 112, 10, 25, 15);
    return start && std::ranges::any_of(start->pixels, [&](const Colour& pixel) { return pixel != background; });
  };
  ASSERT_TRUE(window_test::WaitUntil(birdIn, milliseconds(20'000))) << "the bird flies in";
  GetParam().end(session);
  // Each picture of the flight's part of the screen, from the ending to the window's end.
  int pictures = 0;
  std::optional<Image> last;
  while (const std::optional<Image> flight = session.Desktop().Capture(session.Window(), 40, 8, 100, 56)) {
    if (!last || flight->pixels != last->pixels) {
      ++pictures;
      last = flight;
    }
    if (!session.Game().Running()) {
      break;
    }
  }
  EXPECT_EQ(session.WaitForExit(milliseconds(10'000)), GetParam().exitCode) << session.Game().Errors();
  if (GetParam().atOnce) {
    EXPECT_LE(pictures, 2) << "the bird flew on after the ending";
  } else {
    EXPECT_GE(pictures, 20) << "the bird did not land before the game ended";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingDuringTheFlight,
    testing::Values(FlightEnding{"WindowClosed", [](TobbelSession& s) { s.CloseWindow(); }, 0, true},
                    FlightEnding{"Terminate", [](TobbelSession& s) { s.Game().Signal(SIGTERM); }, 255, true},
                    FlightEnding{"HangUp", [](TobbelSession& s) { s.Game().Signal(SIGHUP); }, 255, true},
                    FlightEnding{"Interrupt", [](TobbelSession& s) { s.Game().Signal(SIGINT); }, 255, false},
                    FlightEnding{"CtrlBreak", [](TobbelSession& s) { s.PressKeys({"ctrl+Pause"}); }, 255, false}),
    [](const testing::TestParamInfo<FlightEnding>& param) { return std::string(param.param.name); });

class NoDisplay : public testing::TestWithParam<std::string> {};

TEST_P(NoDisplay, PrintsTheMessageAndWaitsForALine) {
  window_test::Process game(TOBBEL_BINARY, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  ASSERT_TRUE(window_test::WaitUntil(
      [&game] { return game.Output().find("Druk op ENTER om te stoppen") != std::string::npos; }, milliseconds(10'000)))
      << game.Output() << game.Errors();
  EXPECT_NE(game.Output().find("VGA-kaart"), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(game.Errors().rfind("tobbel: cannot open a window: ", 0), 0U) << game.Errors();
  EXPECT_EQ(std::count(game.Errors().begin(), game.Errors().end(), '\n'), 1) << "one line says why";
  // Checked before any input is sent; afterwards an end could no longer be told from one that had
  // not waited.
  EXPECT_TRUE(game.Running()) << "it waits for the line";
  game.WriteInput(GetParam());
  game.CloseInput();
  EXPECT_EQ(game.WaitForExit(milliseconds(10'000)), 0);
}

INSTANTIATE_TEST_SUITE_P(Input, NoDisplay, testing::Values("", "\n"),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param.empty() ? std::string("EndOfInput") : std::string("Enter");
                         });

// A break signal at the no-display message, with the signal's thread held right after
// the write that wakes the message's wait: the wait finds the break already there.
class BreakAtTheMessage : public testing::TestWithParam<int> {};

TEST_P(BreakAtTheMessage, EndsTheGameWith255) {
  window_test::Process game(TOBBEL_BINARY,
                            {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", std::string("LD_PRELOAD=") + STALLED_WAKE,
                             // The sanitizer's runtime comes after the preloaded library.
                             "ASAN_OPTIONS=verify_asan_link_order=0"});
  ASSERT_TRUE(window_test::WaitUntil(
      [&game] { return game.Output().find("Druk op ENTER om te stoppen") != std::string::npos; }, milliseconds(10'000)))
      << game.Output() << game.Errors();
  game.Signal(GetParam());
  EXPECT_EQ(game.WaitForExit(milliseconds(10'000)), 255) << game.Errors();
  EXPECT_EQ(game.Errors().find("cannot be preloaded"), std::string::npos) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(Signals, BreakAtTheMessage, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                           return std::string(sigabbrev_np(param.param));
                         });

}  // namespace

namespace {

struct BrokenConsole {
  const char* name;
  window_test::StandardOutput output;
  const char* report;
};

void PrintTo(const BrokenConsole& console, std::ostream* out) { *out << console.name; }

class ConsoleError : public testing::TestWithParam<BrokenConsole> {};

TEST_P(ConsoleError, EndsTheGameAtOnceWithAReport) {
  // The input is left open, so a game that still waited for Enter would run into the time limit
  // and return no code.
  window_test::Process game(TOBBEL_BINARY, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, GetParam().output);
  EXPECT_EQ(game.WaitForExit(milliseconds(10'000)), 74) << "without waiting for Enter";
  // Searched for, not compared whole, as the error output may also hold the line about the window
  // that could not be opened.
  EXPECT_NE(game.Errors().find(std::string("tobbel: cannot write to the console: ") + GetParam().report),
            std::string::npos)
      << game.Errors();
}

// The reports are the system's own texts for EPIPE, ENOSPC and EBADF.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ConsoleError,
    testing::Values(BrokenConsole{"BrokenPipe", window_test::StandardOutput::BrokenPipe, "Broken pipe"},
                    BrokenConsole{"Full", window_test::StandardOutput::Full, "No space left on device"},
                    BrokenConsole{"Closed", window_test::StandardOutput::Closed, "Bad file descriptor"}),
    [](const testing::TestParamInfo<BrokenConsole>& param) { return std::string(param.param.name); });

struct OptionOutput {
  const char* name;
  const char* option;
  window_test::StandardOutput output;
  const char* report;
};

void PrintTo(const OptionOutput& answer, std::ostream* out) { *out << answer.name; }

class UnwritableAnswer : public testing::TestWithParam<OptionOutput> {};

TEST_P(UnwritableAnswer, EndsWithTheConsoleErrorAndOneLine) {
  window_test::Process program(TOBBEL_BINARY, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, GetParam().output,
                               {GetParam().option});
  EXPECT_EQ(program.WaitForExit(milliseconds(10'000)), 74);
  // Compared whole, unlike the test above: an option must be answered without a line about a
  // missing window.
  EXPECT_EQ(program.Errors(), std::string("tobbel: cannot write to the console: ") + GetParam().report + "\n");
}

// The version is asked for once by its long and once by its short option, so both spellings are
// tried.
INSTANTIATE_TEST_SUITE_P(
    Options, UnwritableAnswer,
    testing::Values(OptionOutput{"HelpFull", "--help", window_test::StandardOutput::Full, "No space left on device"},
                    OptionOutput{"HelpClosed", "--help", window_test::StandardOutput::Closed, "Bad file descriptor"},
                    OptionOutput{"VersionFull", "--version", window_test::StandardOutput::Full,
                                 "No space left on device"},
                    OptionOutput{"VersionClosed", "-v", window_test::StandardOutput::Closed, "Bad file descriptor"}),
    [](const testing::TestParamInfo<OptionOutput>& param) { return std::string(param.param.name); });

}  // namespace
