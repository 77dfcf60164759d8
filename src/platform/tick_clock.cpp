/*
 * Converts steady-clock moments to timer ticks and back. Time to ticks rounds down and StartOfTick
 * rounds up, so both agree on the microsecond at which a tick begins. TickClock itself reads no
 * clock: callers pass in the moment, and LocalTimeOfDay can give the starting time of day.
 */
#include "platform/tick_clock.h"

#include <ctime>

#include "platform/machine.h"

namespace platform {

namespace {

// One tick lasts TickNumerator / TickDenominator seconds, i.e. TickMicroseconds /
// TickDenominator microseconds.
constexpr std::int64_t TickMicroseconds = TickNumerator * 1'000'000;

// Whole ticks in `microseconds`, split so that no product overflows however long the
// program runs.
std::int64_t TicksIn(std::int64_t microseconds) {
  // Every full TickMicroseconds holds exactly TickDenominator ticks, so only the rest is rounded.
  // With 10 and 3 for the two constants, 25 microseconds give 2 * 3 + 5 * 3 / 10 = 7.
  return microseconds / TickMicroseconds * TickDenominator +
         microseconds % TickMicroseconds * TickDenominator / TickMicroseconds;
}

}  // namespace

std::chrono::microseconds StartOfTick(std::int64_t ticks) {
  const std::int64_t remainder = ticks % TickDenominator * TickMicroseconds;
  // Adding TickDenominator - 1 rounds up. With the same 10 and 3, tick 1 starts at (10 + 2) / 3 =
  // 4, and TicksIn gives 0 for 3 but 1 for 4.
  return std::chrono::microseconds(ticks / TickDenominator * TickMicroseconds +
                                   (remainder + TickDenominator - 1) / TickDenominator);
}

TickClock::TickClock(std::chrono::microseconds timeOfDay, Clock::time_point start)
    : timeOfDay_(timeOfDay), start_(start) {}

std::chrono::microseconds TickClock::SinceMidnight(Clock::time_point now) const {
  return timeOfDay_ + std::chrono::duration_cast<std::chrono::microseconds>(now - start_);
}

std::int64_t TickClock::TicksAt(Clock::time_point now) const { return TicksIn(SinceMidnight(now).count()); }

std::uint32_t TickClock::TickCountAt(Clock::time_point now) const {
  return static_cast<std::uint32_t>(TicksAt(now) % TicksPerDay);
}

TickClock::Clock::time_point TickClock::NextTickAt(Clock::time_point now) const {
  // start_ lies timeOfDay_ after midnight, so that part is taken off again.
  return start_ + (StartOfTick(TicksAt(now) + 1) - timeOfDay_);
}

std::chrono::microseconds LocalTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // std::tm stops at whole seconds, so the fraction is worked out separately.
  const auto subSecond =
      std::chrono::duration_cast<std::chrono::microseconds>(now - std::chrono::system_clock::from_time_t(seconds));
  return std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) + std::chrono::seconds(local.tm_sec) +
         subSecond;
}

}  // namespace platform
