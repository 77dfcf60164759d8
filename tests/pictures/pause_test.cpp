#include "pictures/pause.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/test/test_machine.h"

namespace {

std::uint32_t TicksOfPause(std::int32_t ms, std::uint32_t startTick = 1000) {
  platform::TestMachine machine(platform::TestMachine::Setup{.startTick = startTick});
  platform::MachineScope scope(machine);
  pictures::Pause(ms);
  return machine.ElapsedTicks();
}

TEST(Pause, WaitsForTheTickBoundariesItIsDue) {
  // 125 x elapsed >= 2 x ms: a tick counts as 62.5 ms.
  for (const auto& [ms, ticks] : std::vector<std::pair<std::int32_t, std::uint32_t>>{
           {-5, 0}, {0, 0}, {62, 1}, {63, 2}, {100, 2}, {125, 2}, {126, 3}, {200, 4}}) {
    // For 63 ms one tick gives 125, short of 2 x 63 = 126, so a second is needed.
    EXPECT_EQ(TicksOfPause(ms), ticks) << ms << " ms";
  }
}

TEST(Pause, EndsOnTimeAcrossMidnight) {
  EXPECT_EQ(TicksOfPause(200, platform::TicksPerDay - 1), 4U);
  EXPECT_EQ(TicksOfPause(100, platform::TicksPerDay - 2), 2U);
}

}  // namespace
