#include "platform/wait_detector.h"

namespace platform {

WaitDetector::Wait WaitDetector::IdleInputPoll(std::uint64_t changeCount) const {
  if (!inputIdle_ || changeCount != changeCountAtInput_) {
    return Wait::None;
  }
  // A program that also reads the clock may be timing something.
  return tickReadSinceInput_ ? Wait::NextTick : Wait::Input;
}

void WaitDetector::NoteInputPoll(bool found, std::uint64_t changeCount) {
  inputIdle_ = !found;
  changeCountAtInput_ = changeCount;
  tickReadSinceInput_ = false;
}

// The first read of a pause finds a new tick or something drawn, so it never sleeps and
// the pause starts on time.
bool WaitDetector::IdleTickRead(std::uint32_t tick, std::uint64_t changeCount) const {
  return tickIdle_ && lastTick_ == tick && changeCount == changeCountAtTick_;
}

void WaitDetector::NoteTickRead(std::uint32_t tick, std::uint64_t changeCount) {
  tickIdle_ = lastTick_ == tick && changeCount == changeCountAtTick_;
  lastTick_ = tick;
  changeCountAtTick_ = changeCount;
  tickReadSinceInput_ = true;
}

}  // namespace platform
