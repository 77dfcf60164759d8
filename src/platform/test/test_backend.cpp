#include "platform/test/test_backend.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

class VoiceRecorder final : public speech::Voice {
 public:
  using Record = std::function<void(std::vector<std::string>)>;
  explicit VoiceRecorder(Record record) : record_(std::move(record)) {}
  void Say(std::vector<std::string> lines) override { record_(std::move(lines)); }
  void Stop() override { record_({}); }

 private:
  Record record_;
};

}  // namespace

std::vector<std::uint32_t> ScreenColours(const VideoMemory& video) {
  const std::array<std::uint32_t, 16> palette = PresentedPalette(video);
  std::vector<std::uint32_t> colours(video.pixels.size());
  std::transform(video.pixels.begin(), video.pixels.end(), colours.begin(),
                 [&palette](std::uint8_t entry) { return palette[entry & 15U]; });
  return colours;
}

TestBackend::TestBackend(Setup setup)
    : setup_(std::move(setup)), clock_(StartOfTick(setup_.startTick), Clock::time_point{}) {}

void TestBackend::AddStep(Moment moment, std::uint32_t tick, Action action) {
  script_.push_back({moment, tick, std::move(action)});
}

std::uint32_t TestBackend::ElapsedTicks() const {
  return static_cast<std::uint32_t>(clock_.TicksAt(now_) - setup_.startTick);
}

bool TestBackend::RunStep(Moment moment, Devices& devices) {
  if (script_.empty() || script_.front().moment != moment) {
    return false;
  }
  const Action action = std::move(script_.front().action);
  script_.pop_front();
  action(devices);
  return true;
}

bool TestBackend::RunTickSteps(Devices& devices) {
  bool ran = false;
  while (!script_.empty() && script_.front().moment == Moment::Tick && script_.front().tick <= ElapsedTicks()) {
    ran = RunStep(Moment::Tick, devices) || ran;
  }
  return ran;
}

bool TestBackend::TakeInput(Devices& devices) { return RunStep(Moment::NextPoll, devices); }

bool TestBackend::Sleep(std::optional<Clock::time_point> deadline, Devices& devices) {
  sleeps_.push_back({now_, deadline});
  if (!deadline) {
    // Waiting for input only: the player's next step comes now, or at its tick.
    if (script_.empty()) {
      throw ScriptExhausted("the program waits for input that the script does not give");
    }
    const Step& next = script_.front();
    if (next.moment == Moment::Tick) {
      const std::chrono::microseconds sinceStart =
          StartOfTick(std::int64_t{setup_.startTick} + next.tick) - StartOfTick(setup_.startTick);
      now_ = std::max(now_, Clock::time_point{} + sinceStart);
      return RunTickSteps(devices);
    }
    return RunStep(next.moment, devices);
  }
  const bool paused = RunStep(Moment::Pause, devices);
  now_ = std::max(now_, *deadline + setup_.lateWakeUp);
  if (ElapsedTicks() > LongestWaitTicks) {
    throw ScriptExhausted("the program waits on the clock and the script gives nothing more");
  }
  return RunTickSteps(devices) || paused;
}

std::chrono::microseconds TestBackend::TimeOfDay() {
  return StartOfTick(setup_.startTick) +
         std::chrono::duration_cast<std::chrono::microseconds>(now_ - Clock::time_point{});
}

Backend::Clock::duration TestBackend::RefreshInterval() {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / std::max(setup_.refreshRate, 1);
}

void TestBackend::Present(const VideoMemory& video, const ScreenBox& changed) {
  ++framesPresented_;
  if (setup_.keepFrames) {
    frames_.push_back({now_, ElapsedTicks(), ScreenColours(video), changed});
  }
  if (presentObserver_) {
    presentObserver_();
  }
}

int TestBackend::RandomInteger(RandomGenerator& generator, int n) {
  ++randomDraws_;
  return generator.Integer(n);
}

double TestBackend::RandomReal(RandomGenerator& generator) {
  ++randomDraws_;
  if (forcedReals_.empty()) {
    return generator.Real();
  }
  const double real = forcedReals_.front();
  forcedReals_.pop_front();
  return real;
}

Backend::Failure TestBackend::WriteConsole(std::string_view text) {
  if (setup_.consoleWriteFailure) {
    return setup_.consoleWriteFailure;
  }
  consoleOutput_.append(text);
  return std::nullopt;
}

Backend::Failure TestBackend::ReadConsoleLine() {
  if (setup_.consoleReadFailure) {
    return setup_.consoleReadFailure;
  }
  const std::string& input = setup_.standardInput;
  while (standardInputRead_ < input.size()) {
    if (input[standardInputRead_++] == '\n') {
      break;
    }
  }
  return std::nullopt;
}

std::unique_ptr<speech::Voice> TestBackend::OpenVoice() {
  if (!setup_.voice) {
    Report("cannot read aloud: there is no voice");
    return nullptr;
  }
  return std::make_unique<VoiceRecorder>([this](std::vector<std::string> lines) {
    voiceCommands_.push_back({ElapsedTicks(), std::move(lines)});
  });
}

}  // namespace platform
