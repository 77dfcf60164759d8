#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/devices.h"
#include "platform/machine.h"
#include "platform/random_generator.h"
#include "platform/text_presenter.h"
#include "platform/tick_clock.h"
#include "platform/video_memory.h"
#include "platform/wait_detector.h"
#include "speech/screen_text.h"
#include "speech/voice.h"

namespace platform {

// The one emulated PC: its devices (video memory and DAC, keyboard buffer, mouse
// driver, timer, text console, console break, random numbers) and its wait detector,
// standing in whatever world its backend connects it to. The game polls in loops; every
// poll takes the backend's input first, and a poll that keeps finding nothing sleeps
// until input arrives (or the next tick, inside a pause), so a waiting game costs
// nothing. The screen is presented when it changed, at most once a display refresh.
// A voice, when asked for, reads aloud what appeared on the screen as the program
// begins to wait for the player; the screen's text is presented then too, for a world
// that shows it beside the picture.
class Pc {
 public:
  explicit Pc(std::unique_ptr<Backend> backend);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // Reading the screen aloud, off unless the command line or the player (F2) switches
  // it on. Switching it on with the screen shown says all of the screen at once.
  void ReadAloud(bool on);

  // The services machine.h gives the game.
  bool DetectDisplay();
  bool EnterGraphicsMode();
  void LeaveGraphicsMode();
  VideoMemory& Video() { return *video_; }
  [[nodiscard]] const VideoMemory& Video() const { return *video_; }
  speech::ScreenText& TextOnScreen() { return screenText_; }
  bool KeyAvailable();
  std::uint8_t ReadKey();
  std::uint32_t TickCount();
  void MouseService(MouseRegisters& registers);
  void ConsoleWrite(std::string_view text);
  void ConsoleReadLine();
  void Randomize();
  int Random(int n);
  double RandomReal();
  void SetTouchTargets(const TouchTargets& targets) { devices_.touchTargets = targets; }

  // What the devices hold now, to look at: keys waiting, the mouse driver's state.
  [[nodiscard]] const Devices& InputDevices() const { return devices_; }
  // Presents what changed now, whether or not a refresh has passed since the last.
  void PresentNow();

 private:
  using Clock = Backend::Clock;

  // Takes the backend's input and presents a frame that is due; true when input came.
  bool TakeInput();
  // Sleeps for what a waiting poll waits for; true when input arrived.
  bool SleepFor(WaitDetector::Wait wait);
  bool SleepUntil(std::optional<Clock::time_point> until);
  // When the changed screen may be presented; nothing when nothing waits to be shown.
  [[nodiscard]] std::optional<Clock::time_point> PresentDueAt() const;
  void Present(Clock::time_point now);
  // What the input just taken asks of the PC itself: the program's end, reading aloud
  // switched, or the whole screen shown again.
  void DoWhatTheInputAsks();
  void OpenVoiceOnce();
  // Hands the lines to the voice, as they are said, when reading aloud is on.
  void Say(const std::vector<std::string>& lines);
  void ShowCursorAsTheDriverSays();

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<VideoMemory> video_ = std::make_unique<VideoMemory>();
  speech::ScreenText screenText_;
  Devices devices_;
  TickClock clock_;
  RandomGenerator random_;
  WaitDetector waits_;
  bool graphicsMode_ = false;
  std::optional<Clock::time_point> lastPresent_;
  std::optional<bool> cursorShown_;
  TextPresenter textPresenter_;
  bool readingAloud_ = false;
  bool voiceAsked_ = false;
  // Goes before the backend that made it.
  std::unique_ptr<speech::Voice> voice_;
};

}  // namespace platform
