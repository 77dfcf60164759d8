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
  return microseconds / TickMicroseconds * TickDenominator +
         microseconds % TickMicroseconds * TickDenominator / TickMicroseconds;
}

// The first whole microsecond at which `ticks` ticks have passed.
std::int64_t StartOfTick(std::int64_t ticks) {
  const std::int64_t remainder = ticks % TickDenominator * TickMicroseconds;
  return ticks / TickDenominator * TickMicroseconds + (remainder + TickDenominator - 1) / TickDenominator;
}

}  // namespace

TickClock::TickClock(std::chrono::microseconds timeOfDay, Clock::time_point start)
    : timeOfDay_(timeOfDay), start_(start) {}

std::chrono::microseconds TickClock::SinceMidnight(Clock::time_point now) const {
  return timeOfDay_ + std::chrono::duration_cast<std::chrono::microseconds>(now - start_);
}

std::uint32_t TickClock::TickCountAt(Clock::time_point now) const {
  return static_cast<std::uint32_t>(TicksIn(SinceMidnight(now).count()) % TicksPerDay);
}

TickClock::Clock::time_point TickClock::NextTickAt(Clock::time_point now) const {
  const std::int64_t next = StartOfTick(TicksIn(SinceMidnight(now).count()) + 1);
  return start_ + (std::chrono::microseconds(next) - timeOfDay_);
}

std::chrono::microseconds LocalTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto subSecond =
      std::chrono::duration_cast<std::chrono::microseconds>(now - std::chrono::system_clock::from_time_t(seconds));
  return std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) + std::chrono::seconds(local.tm_sec) +
         subSecond;
}

}  // namespace platform
