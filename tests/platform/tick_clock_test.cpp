/*
 * Checks how a TickClock turns steady-clock time into ticks since midnight, a count that restarts
 * at platform::TicksPerDay. Each test builds a clock from a time of day and the steady moment
 * Start at which it held, then asks for counts or the next tick at moments reckoned from Start. No
 * test waits for real time.
 */
#include "platform/tick_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "platform/machine.h"

namespace {

using platform::TickClock;
using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::seconds;

// Far from the steady clock's zero, so a count taken from the raw time point instead of its
// distance to Start comes out wrong.
const TickClock::Clock::time_point Start{hours(1000)};

struct CountCase {
  microseconds timeOfDay;
  std::uint32_t tick;
};

class TickCountAtStart : public testing::TestWithParam<CountCase> {};

TEST_P(TickCountAtStart, CountsTicksSinceMidnight) {
  const TickClock clock(GetParam().timeOfDay, Start);
  EXPECT_EQ(clock.TickCountAt(Start), GetParam().tick);
}

// A tick lasts 54,925.4 microseconds; the count restarts after 1,573,040 ticks, a little
// before midnight.
INSTANTIATE_TEST_SUITE_P(Moments, TickCountAtStart,
                         testing::Values(CountCase{microseconds(0), 0}, CountCase{microseconds(54'925), 0},
                                         CountCase{microseconds(54'926), 1}, CountCase{hours(12), 786'521},
                                         CountCase{microseconds(86'399'853'031), 1'573'039},
                                         CountCase{microseconds(86'399'853'032), 0},
                                         CountCase{microseconds(86'399'999'999), 2}));

// The plain product fits in 64 bits for runs shorter than 170 days.
std::uint32_t ExpectedCount(microseconds sinceMidnight) {
  const auto product = static_cast<std::uint64_t>(sinceMidnight.count()) * 1'193'182ULL;
  // 65,536,000,000 / 1,193,182 gives the 54,925.4 microseconds of a tick. For 54,926 the product
  // is 65,536,714,532, so the count is 1. The remainder is taken before the value is narrowed to
  // 32 bits.
  return static_cast<std::uint32_t>(product / 65'536'000'000ULL % platform::TicksPerDay);
}

TEST(TickClock, FollowsTheSteadyClockHoweverLongItRuns) {
  // 23:59:58, so the count restarts about 1.85 seconds after Start; with 3 seconds elapsed it must
  // show 20.
  const microseconds timeOfDay = hours(23) + seconds(59 * 60 + 58);
  const TickClock clock(timeOfDay, Start);
  for (const microseconds elapsed : {microseconds(0), microseconds(1), microseconds(54'926), microseconds(hours(1)),
                                     microseconds(seconds(3)), microseconds(hours(24 * 40) + seconds(7))}) {
    EXPECT_EQ(clock.TickCountAt(Start + elapsed), ExpectedCount(timeOfDay + elapsed)) << elapsed.count();
  }
}

TEST(TickClock, RestartsAtZeroAfterADayOfTicks) {
  const TickClock clock(microseconds(0), Start);
  // The moment the last tick ends and count 0 begins: the search starts two microseconds earlier,
  // while the count is still 1,573,039.
  const auto lastTick = clock.NextTickAt(Start + microseconds(86'399'853'032) - microseconds(2));
  EXPECT_EQ(clock.TickCountAt(lastTick - microseconds(1)), platform::TicksPerDay - 1);
  EXPECT_EQ(clock.TickCountAt(lastTick), 0U);
}

TEST(TickClock, NextTickIsTheFirstMomentOfTheNextCount) {
  const TickClock clock(microseconds(123'456'789), Start);
  for (const microseconds offset :
       {microseconds(0), microseconds(1), microseconds(54'925), microseconds(777'777), microseconds(hours(30))}) {
    const TickClock::Clock::time_point now = Start + offset;
    const TickClock::Clock::time_point next = clock.NextTickAt(now);
    const std::uint32_t count = clock.TickCountAt(now);
    EXPECT_GT(next, now);
    // Still the old count one microsecond earlier, so next is not late.
    EXPECT_EQ(clock.TickCountAt(next - microseconds(1)), count) << offset.count();
    EXPECT_EQ(clock.TickCountAt(next), (count + 1) % platform::TicksPerDay) << offset.count();
  }
}

}  // namespace
