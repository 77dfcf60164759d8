#include "pictures/pause.h"

#include "platform/machine.h"

namespace pictures {

// A tick is counted as 62.5 ms although it lasts about 54.9 ms; the pacing of every
// animation rests on that, so it stays. The count restarts at midnight: a pause that
// spans it carries the day's ticks over and still ends after its due ticks.
void Pause(std::int32_t ms) {
  const std::uint32_t start = platform::TickCount();
  std::int64_t elapsed = 0;
  while (125 * elapsed < 2 * std::int64_t{ms}) {
    elapsed = static_cast<std::int64_t>(platform::TickCount()) - start;
    if (elapsed < 0) {
      elapsed += platform::TicksPerDay;
    }
  }
}

}  // namespace pictures
