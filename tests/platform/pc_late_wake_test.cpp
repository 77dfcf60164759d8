#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/pc.h"
#include "platform/tick_clock.h"
#include "platform/video_memory.h"
#include "support/machine_scope.h"

namespace {

using Clock = platform::Backend::Clock;

// A world whose sleeps all end late, as a busy machine's timers do: each wakes 40 ms
// after its deadline, past the next tick when the deadline was a frame's.
class LateBackend final : public platform::Backend {
 public:
  explicit LateBackend(std::vector<std::uint8_t>& presented) : presented_(presented) {}

  [[nodiscard]] bool HasMouse() const override { return false; }
  bool OpenDisplay() override { return true; }
  bool ShowScreen() override { return true; }
  void CloseScreen() override {}
  bool TakeInput(platform::Devices& /*devices*/) override { return false; }
  bool Sleep(std::optional<Clock::time_point> deadline, platform::Devices& /*devices*/) override {
    now_ = *deadline + std::chrono::milliseconds(40);
    return false;
  }
  void Wake() override {}
  [[nodiscard]] Clock::time_point Now() override { return now_; }
  [[nodiscard]] std::chrono::microseconds TimeOfDay() override { return platform::StartOfTick(0); }
  [[nodiscard]] std::uint64_t RandomSeed() override { return 1; }
  [[nodiscard]] Clock::duration RefreshInterval() override { return std::chrono::milliseconds(20); }
  void Present(const platform::VideoMemory& video, const platform::ScreenBox& /*changed*/) override {
    presented_.push_back(video.Row(0)[0]);
  }
  void ShowCursor(bool /*visible*/) override {}
  Failure WriteConsole(std::string_view /*text*/) override { return std::nullopt; }
  Failure ReadConsoleLine() override { return std::nullopt; }
  void Report(std::string_view /*line*/) override {}

 private:
  std::vector<std::uint8_t>& presented_;
  Clock::time_point now_{};
};

TEST(Waits, ASleepThatEndsLateStillShowsTheFrameThatFellDueInIt) {
  std::vector<std::uint8_t> presented;
  platform::Pc machine(std::make_unique<LateBackend>(presented));
  const support::MachineScope scope(machine);
  ASSERT_TRUE(machine.EnterGraphicsMode());
  machine.TickCount();
  ASSERT_EQ(presented, std::vector<std::uint8_t>{0}) << "the first frame at once";

  // Drawn right after a frame, then a pause: the frame is due in 20 ms, the sleep ends
  // past the next tick, and the program would draw over it next.
  platform::Video().Row(0)[0] = 2;
  platform::Video().MarkChanged({0, 0, 0, 0});
  const std::uint32_t tick = machine.TickCount();
  while (machine.TickCount() == tick) {
  }
  EXPECT_EQ(presented, (std::vector<std::uint8_t>{0, 2}));
}

}  // namespace
