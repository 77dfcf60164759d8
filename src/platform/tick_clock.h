#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// The timer's tick count since local midnight, worked out from a steady clock each time
// it is asked (never added up tick by tick, so it cannot drift), starting from the time of
// day read once at the start.
class TickClock {
 public:
  using Clock = std::chrono::steady_clock;

  // `timeOfDay` is the local time since midnight at the moment `start`.
  TickClock(std::chrono::microseconds timeOfDay, Clock::time_point start);

  [[nodiscard]] std::uint32_t TickCountAt(Clock::time_point now) const;
  // Ticks since the midnight before the start, not restarting at the next midnight.
  [[nodiscard]] std::int64_t TicksAt(Clock::time_point now) const;
  // The first moment after `now` at which the count moves on.
  [[nodiscard]] Clock::time_point NextTickAt(Clock::time_point now) const;

 private:
  [[nodiscard]] std::chrono::microseconds SinceMidnight(Clock::time_point now) const;

  std::chrono::microseconds timeOfDay_;
  Clock::time_point start_;
};

// The first whole microsecond after midnight at which `ticks` ticks have passed.
std::chrono::microseconds StartOfTick(std::int64_t ticks);

// The local time since midnight, now.
std::chrono::microseconds LocalTimeOfDay();

}  // namespace platform
