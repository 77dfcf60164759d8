#pragma once

#include <cstdint>
#include <string_view>

#include "platform/touch_targets.h"
#include "platform/video_memory.h"
#include "speech/screen_text.h"

// The PC the game believes it runs on: video memory, keyboard buffer, mouse driver,
// timer tick count, text console and the run time's random numbers. Game code reaches
// it only through the plain functions below; behind them stands the one emulated PC
// (platform/pc.h) that the program's start installed, in a desktop window, a browser
// page or a scripted test.
namespace platform {

// Register image of one mouse driver call (interrupt 33h).
struct MouseRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
};

inline constexpr std::uint32_t TicksPerDay = 1'573'040;
// One tick lasts 65,536 / 1,193,182 s.
inline constexpr std::int64_t TickNumerator = 65'536;
inline constexpr std::int64_t TickDenominator = 1'193'182;

class Pc;

// Installs `pc` as the machine the functions below reach, for as long as the scope lasts;
// the machine installed before it (if any) is installed again when it ends.
class MachineScope {
 public:
  explicit MachineScope(Pc& pc);
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;
  ~MachineScope();

 private:
  Pc* outer_;
};

// Thrown to end the program from wherever it is; the program's entry catches it,
// restores the display and leaves with the code.
struct ProgramEnd {
  int exitCode;
};
[[noreturn]] void EndProgram(int exitCode);

// The program's endings besides the ordinary 0; a lost display ends as a failing
// graphics library does.
inline constexpr int DisplayLostExitCode = 1;
inline constexpr int ConsoleErrorExitCode = 74;  // as sysexits.h's EX_IOERR
inline constexpr int ConsoleBreakExitCode = 255;

// Display adapter: whether 640x480 in 16 colours can be shown, and switching between the
// graphics mode and the text console. Entering the graphics mode resets the video
// memory; it is false when the mode could not be switched on after all.
bool DetectDisplay();
bool EnterGraphicsMode();
void LeaveGraphicsMode();

// What the drawing library draws into, and the text it wrote on the screen, which
// reading aloud reads.
VideoMemory& Video();
speech::ScreenText& TextOnScreen();

// Keyboard buffer. ReadKey waits for a key.
bool KeyAvailable();
std::uint8_t ReadKey();

// Timer ticks since local midnight.
std::uint32_t TickCount();

// Mouse driver services 0, 1, 2, 3 and 5; the service number is in ax.
void MouseService(MouseRegisters& registers);

// Text console. ConsoleReadLine waits for one line ending at Enter (or the end of
// input); the text is not kept.
void ConsoleWrite(std::string_view text);
void ConsoleReadLine();

// Run time's random numbers, seeded from the time of day.
void Randomize();
int Random(int n);
double RandomReal();

// Where the program lays out its answer rows, so that a finger's touch on a row answers
// with it; told once, at the program's start.
void SetTouchTargets(const TouchTargets& targets);

}  // namespace platform
