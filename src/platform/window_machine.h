#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/random_generator.h"
#include "platform/tick_clock.h"

namespace platform {

class WindowPresenter;

// The real machine: a desktop window shows the video memory, and the window's events
// fill the keyboard buffer and move the mouse driver. The game polls in loops; every
// poll takes the window's events first, and a poll that keeps finding nothing sleeps
// until an event arrives or the next tick, so a waiting game costs next to no CPU.
class WindowMachine final : public Machine {
 public:
  WindowMachine();
  ~WindowMachine() override;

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
  // Turns one window event into keys, mouse moves and window actions.
  struct EventHandler;

  // Takes every pending event, then presents if a present is due.
  void TakeEvents();
  // Sleeps until an event arrives or `until`, presenting a held-back frame when its
  // time comes; true when an event arrived.
  bool SleepUntil(TickClock::Clock::time_point until);
  bool SleepUntilNextTick();
  // Whether the last poll was of this kind, found nothing, and nothing was drawn since.
  [[nodiscard]] bool StillWaiting(Poll kind) const;
  void NotePoll(Poll kind, bool found);

  TickClock clock_;
  KeyboardBuffer keyboard_;
  MouseDriver mouse_;
  RandomGenerator random_;
  std::unique_ptr<WindowPresenter> window_;
  bool graphicsMode_ = false;
  // A key-down that gave a code makes the text event that follows it redundant.
  bool dropNextText_ = false;

  Poll lastPoll_ = Poll::None;
  bool lastPollFound_ = false;
  std::uint64_t changeCountAtLastPoll_ = 0;
  // No count is ever TicksPerDay, so the first tick read is always new.
  std::uint32_t lastTick_ = TicksPerDay;
};

}  // namespace platform
