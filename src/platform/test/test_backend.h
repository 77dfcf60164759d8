#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/tick_clock.h"

namespace platform {

// Raised when the program waits for input that the script no longer gives.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A picture of the screen as it was presented: pixels and the colours they showed, and
// the box the PC handed over as changed.
struct PresentedFrame {
  Backend::Clock::time_point at;
  std::uint32_t tick;
  std::vector<std::uint32_t> argb;  // 640 x 480, 0xAARRGGBB
  ScreenBox changed;
};

// The screen through the palette as it is now: 640 x 480 of 0xAARRGGBB.
std::vector<std::uint32_t> ScreenColours(const VideoMemory& video);

// The world of a test: no window, a virtual clock that moves only while the PC sleeps,
// and a script of what the player does and when. What the PC did is kept to look at.
class TestBackend final : public Backend {
 public:
  struct Setup {
    bool display = true;
    bool graphicsModeStarts = true;  // false: the display is found but the mode fails
    bool mouse = true;
    std::uint32_t startTick = 0;  // tick count since midnight when the program starts
    std::uint64_t timeOfDay = 1;  // what Randomize seeds the generator from
    std::string standardInput;    // the terminal's input; its end is the end of input
    // Why writing to or reading from the terminal fails; nothing: it works.
    std::optional<std::string> consoleWriteFailure;
    std::optional<std::string> consoleReadFailure;
    int refreshRate = 60;  // display refreshes a second
    // How long after its deadline a timed sleep ends, as on a busy machine.
    std::chrono::microseconds lateWakeUp{0};
    bool keepFrames = false;  // keep a copy of every presented frame
    bool voice = true;        // false: the world cannot read aloud
  };

  // When a step of the script happens.
  enum class Moment {
    InputWait,  // the program is waiting for input only (the default)
    NextPoll,   // the very next time the program looks at its devices
    Pause,      // the program waits for the clock (inside a pause), or else for input
    Tick,       // the clock reaches a given tick since the start
  };
  using Action = std::function<void(Devices&)>;

  // A sleep of the PC: when it began, and until when (nothing: until input came).
  struct SleepRecord {
    Clock::time_point at;
    std::optional<Clock::time_point> until;
  };

  // What the PC told its voice, at which tick since the start: lines to say, cutting off
  // what was being said, or (no lines) to stop.
  struct VoiceCommand {
    std::uint32_t tick;
    std::vector<std::string> say;
  };

  // The screen's text as the PC presented it, at which tick since the start.
  struct TextRecord {
    std::uint32_t tick;
    std::vector<std::string> lines;
    bool lineAwaited;
  };

  // A program that has waited this long for the clock alone will not get its input.
  static constexpr std::uint32_t LongestWaitTicks = 100'000;

  explicit TestBackend(Setup setup);

  void AddStep(Moment moment, std::uint32_t tick, Action action);
  [[nodiscard]] bool ScriptDone() const { return script_.empty(); }
  void OnPresent(std::function<void()> observer) { presentObserver_ = std::move(observer); }

  [[nodiscard]] std::uint32_t ElapsedTicks() const;
  [[nodiscard]] const std::string& ConsoleOutput() const { return consoleOutput_; }
  [[nodiscard]] const std::vector<std::string>& Reports() const { return reports_; }
  [[nodiscard]] int FramesPresented() const { return framesPresented_; }
  [[nodiscard]] const std::vector<PresentedFrame>& Frames() const { return frames_; }
  [[nodiscard]] const std::vector<SleepRecord>& Sleeps() const { return sleeps_; }
  [[nodiscard]] const std::vector<VoiceCommand>& VoiceCommands() const { return voiceCommands_; }
  [[nodiscard]] const std::vector<TextRecord>& TextsPresented() const { return textsPresented_; }
  // Whether the screen is shown: the PC is in its graphics mode.
  [[nodiscard]] bool ScreenShown() const { return screenShown_; }

  // Random reals dealt before the generator's own, in order; every number the run time
  // has drawn, integers and reals.
  void ForceRandomReals(std::vector<double> reals) { forcedReals_.assign(reals.begin(), reals.end()); }
  [[nodiscard]] int RandomDraws() const { return randomDraws_; }

  [[nodiscard]] bool HasMouse() const override { return setup_.mouse; }
  bool OpenDisplay() override { return setup_.display; }
  bool ShowScreen() override { return screenShown_ = setup_.graphicsModeStarts; }
  void CloseScreen() override { screenShown_ = false; }
  bool TakeInput(Devices& devices) override;
  bool Sleep(std::optional<Clock::time_point> deadline, Devices& devices) override;
  [[nodiscard]] Clock::time_point Now() override { return now_; }
  [[nodiscard]] std::chrono::microseconds TimeOfDay() override;
  [[nodiscard]] std::uint64_t RandomSeed() override { return setup_.timeOfDay; }
  [[nodiscard]] int RandomInteger(RandomGenerator& generator, int n) override;
  [[nodiscard]] double RandomReal(RandomGenerator& generator) override;
  [[nodiscard]] Clock::duration RefreshInterval() override;
  void Present(const VideoMemory& video, const ScreenBox& changed) override;
  void ShowCursor(bool /*visible*/) override {}
  void PresentText(const std::vector<std::string>& lines, bool lineAwaited) override {
    textsPresented_.push_back({ElapsedTicks(), lines, lineAwaited});
  }
  Failure WriteConsole(std::string_view text) override;
  Failure ReadConsoleLine() override;
  void Report(std::string_view line) override { reports_.emplace_back(line); }
  // A recorder in place of a voice, writing down what it is told.
  std::unique_ptr<speech::Voice> OpenVoice() override;

 private:
  struct Step {
    Moment moment;
    std::uint32_t tick;
    Action action;
  };

  // Runs the first step if it is due at `moment`; true when it ran.
  bool RunStep(Moment moment, Devices& devices);
  bool RunTickSteps(Devices& devices);

  Setup setup_;
  std::deque<Step> script_;
  Clock::time_point now_{};
  TickClock clock_;
  std::size_t standardInputRead_ = 0;
  std::string consoleOutput_;
  std::vector<std::string> reports_;
  int framesPresented_ = 0;
  std::vector<PresentedFrame> frames_;
  std::function<void()> presentObserver_;
  std::vector<SleepRecord> sleeps_;
  std::vector<VoiceCommand> voiceCommands_;
  std::vector<TextRecord> textsPresented_;
  bool screenShown_ = false;
  std::deque<double> forcedReals_;
  int randomDraws_ = 0;
};

}  // namespace platform
