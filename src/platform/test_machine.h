#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/random_generator.h"

namespace platform {

// Raised when the program waits for input that the script no longer gives.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A picture of the screen as it was presented: pixels and the colours they showed.
struct PresentedFrame {
  std::uint32_t tick;
  std::vector<std::uint32_t> argb;  // 640 x 480, 0xAARRGGBB
};

// The machine without a window, for tests. Its clock is virtual: it moves only while
// the program waits, so a game of animations runs in milliseconds and every tick can be
// counted. A script says what the player does and when; the screen can be read back.
class TestMachine final : public Machine {
 public:
  struct Setup {
    bool display = true;
    bool graphicsModeStarts = true;  // false: the display is found but the mode fails
    bool mouse = true;
    std::uint32_t startTick = 0;  // tick count since midnight when the program starts
    std::uint64_t timeOfDay = 1;  // what Randomize seeds the generator from
    std::string standardInput;    // the terminal's input; its end is the end of input
    bool keepFrames = false;      // keep a copy of every presented frame
  };

  // When a step of the script happens.
  enum class Moment {
    InputWait,  // the program is waiting for input and finds none (the default)
    NextPoll,   // the very next time the program looks at the keyboard or the mouse
    Pause,      // the program waits for a tick (inside a pause), or else for input
    Tick,       // the clock reaches a given tick
  };

  TestMachine();
  explicit TestMachine(Setup setup);
  ~TestMachine() override;

  // The script, in order; each step waits for its moment after the one before.
  // A moment set with At... applies to the next step only.
  TestMachine& AtNextPoll();
  TestMachine& DuringPause();
  TestMachine& AtTick(std::uint32_t elapsedTicks);
  TestMachine& Type(std::string_view codes);  // each byte one key code
  TestMachine& Key(std::uint8_t code);
  TestMachine& Extended(std::uint8_t scanCode);
  TestMachine& MoveMouse(int x, int y);
  TestMachine& Click(int x, int y, int button = MouseDriver::Left);
  TestMachine& Break();
  TestMachine& Do(std::function<void()> action);

  // Called every time a frame is presented, to watch the screen as the player sees it.
  void OnPresent(std::function<void()> observer) { presentObserver_ = std::move(observer); }

  // Random reals handed out before the generator's own, in order.
  void ForceRandomReals(std::vector<double> reals);

  // What the program left behind.
  [[nodiscard]] const std::string& ConsoleOutput() const { return consoleOutput_; }
  [[nodiscard]] std::uint32_t ElapsedTicks() const;
  [[nodiscard]] int RandomDraws() const { return randomDraws_; }
  [[nodiscard]] bool InGraphicsMode() const { return graphicsMode_; }
  [[nodiscard]] bool CursorVisible() const { return mouse_.CursorVisible(); }
  [[nodiscard]] int MouseServiceCalls() const { return mouseServiceCalls_; }
  [[nodiscard]] std::size_t PendingKeys() const { return keyboard_.Size(); }
  [[nodiscard]] bool ScriptDone() const { return script_.empty(); }
  // Frames presented so far; Present() shows what is drawn but not yet shown, if anything.
  [[nodiscard]] int FramesPresented() const { return framesPresented_; }
  [[nodiscard]] const std::vector<PresentedFrame>& Frames() const { return frames_; }
  void Present();

  // The screen now, through the palette: 0xAARRGGBB of pixel (x, y).
  [[nodiscard]] static std::uint32_t PixelColour(int x, int y);
  [[nodiscard]] static std::uint8_t PixelIndex(int x, int y);
  [[nodiscard]] static std::vector<std::uint32_t> ScreenColours();

  // Machine
  bool DetectDisplay() override;
  bool EnterGraphicsMode() override;
  void LeaveGraphicsMode() override;
  bool KeyAvailable() override;
  std::uint8_t ReadKey() override;
  std::uint32_t TickCount() override;
  void MouseService(MouseRegisters& registers) override;
  void ConsoleWrite(std::string_view text) override;
  void ConsoleReadLine() override;
  void Randomize() override;
  int Random(int n) override;
  double RandomReal() override;

 private:
  enum class Poll { None, Input, Tick };

  struct Step {
    Moment moment;
    std::uint32_t tick;
    std::function<void()> action;
  };

  TestMachine& Add(std::function<void()> action);
  void RunDueSteps(Moment moment);
  void RunTickSteps();
  void InputPoll(bool found);
  void AdvanceToNextTick();
  void PresentIfChanged();
  void PresentFrame();

  Setup setup_;
  KeyboardBuffer keyboard_;
  MouseDriver mouse_;
  RandomGenerator random_;
  std::deque<double> forcedReals_;
  std::deque<Step> script_;
  std::optional<Moment> nextMoment_;
  std::uint32_t nextTick_ = 0;

  // Virtual time in thousandths of a tick since the program started.
  std::int64_t clock_ = 0;
  Poll lastPoll_ = Poll::None;
  std::uint64_t changeCountAtLastPoll_ = 0;
  int idleInputPolls_ = 0;
  int unansweredWaits_ = 0;
  std::uint64_t presentedChangeCount_ = 0;
  int framesPresented_ = 0;
  std::vector<PresentedFrame> frames_;
  std::function<void()> presentObserver_;

  bool graphicsMode_ = false;
  std::string consoleOutput_;
  std::size_t standardInputRead_ = 0;
  int randomDraws_ = 0;
  int mouseServiceCalls_ = 0;
};

}  // namespace platform
