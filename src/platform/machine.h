#pragma once

#include <cstdint>
#include <string_view>

#include "platform/video_memory.h"
#include "speech/screen_text.h"

// The PC the game believes it runs on: video memory, keyboard buffer, mouse driver,
// timer tick count, text console and the run time's random numbers. Game code reaches
// it only through the plain functions below; behind them stands the one emulated PC
// (platform/pc.h) in a desktop window, a browser page or a scripted test.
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

class Machine {
 public:
  Machine() = default;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  virtual ~Machine() = default;

  // Display adapter: whether 640x480 in 16 colours can be shown, and switching
  // between the graphics mode and the text console. Entering the graphics mode resets
  // the video memory; it is false when the mode could not be switched on after all.
  virtual bool DetectDisplay() = 0;
  virtual bool EnterGraphicsMode() = 0;
  virtual void LeaveGraphicsMode() = 0;

  // What the drawing library draws into, and the text it wrote on the screen, which
  // reading aloud reads.
  virtual VideoMemory& Video() = 0;
  virtual speech::ScreenText& TextOnScreen() = 0;

  // Keyboard buffer. ReadKey waits for a key.
  virtual bool KeyAvailable() = 0;
  virtual std::uint8_t ReadKey() = 0;

  // Timer ticks since local midnight.
  virtual std::uint32_t TickCount() = 0;

  // Mouse driver services 0, 1, 2, 3 and 5; the service number is in ax.
  virtual void MouseService(MouseRegisters& registers) = 0;

  // Text console.
  virtual void ConsoleWrite(std::string_view text) = 0;
  // Waits for one line ending at Enter (or the end of input); the text is not kept.
  virtual void ConsoleReadLine() = 0;

  // Run time's random numbers, seeded from the time of day.
  virtual void Randomize() = 0;
  virtual int Random(int n) = 0;
  virtual double RandomReal() = 0;
};

// Installs the machine that the functions below use; nullptr removes it.
void InstallMachine(Machine* machine);
Machine& CurrentMachine();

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

inline bool DetectDisplay() { return CurrentMachine().DetectDisplay(); }
inline bool EnterGraphicsMode() { return CurrentMachine().EnterGraphicsMode(); }
inline void LeaveGraphicsMode() { CurrentMachine().LeaveGraphicsMode(); }
inline VideoMemory& Video() { return CurrentMachine().Video(); }
inline speech::ScreenText& TextOnScreen() { return CurrentMachine().TextOnScreen(); }
inline bool KeyAvailable() { return CurrentMachine().KeyAvailable(); }
inline std::uint8_t ReadKey() { return CurrentMachine().ReadKey(); }
inline std::uint32_t TickCount() { return CurrentMachine().TickCount(); }
inline void MouseService(MouseRegisters& registers) { CurrentMachine().MouseService(registers); }
inline void ConsoleWrite(std::string_view text) { CurrentMachine().ConsoleWrite(text); }
inline void ConsoleReadLine() { CurrentMachine().ConsoleReadLine(); }
inline void Randomize() { CurrentMachine().Randomize(); }
inline int Random(int n) { return CurrentMachine().Random(n); }
inline double RandomReal() { return CurrentMachine().RandomReal(); }

}  // namespace platform
