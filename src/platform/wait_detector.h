#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Tells from the program's polls whether it is waiting. The program polls in loops and
// never says that it waits; a poll that finds nothing, right after a poll of the same
// kind that found nothing, with nothing drawn in between, is a program waiting, and
// the PC may sleep in it until something can change.
class WaitDetector {
 public:
  // What a waiting program waits for, and so how long the PC may sleep.
  enum class Wait {
    None,     // not waiting: return at once
    Input,    // for input only: until input arrives
    NextTick  // for input or the clock: until input arrives or the next tick
  };

  // A poll of the keyboard or the mouse buttons that finds nothing: what it waits for.
  [[nodiscard]] Wait IdleInputPoll(std::uint64_t changeCount) const;
  // Once the poll is answered.
  void NoteInputPoll(bool found, std::uint64_t changeCount);

  // A read of the tick count that gives `tick`: whether it waits for the next tick.
  [[nodiscard]] bool IdleTickRead(std::uint32_t tick, std::uint64_t changeCount) const;
  void NoteTickRead(std::uint32_t tick, std::uint64_t changeCount);

 private:
  bool inputIdle_ = false;
  std::uint64_t changeCountAtInput_ = 0;
  bool tickReadSinceInput_ = false;

  std::optional<std::uint32_t> lastTick_;
  bool tickIdle_ = false;
  std::uint64_t changeCountAtTick_ = 0;
};

}  // namespace platform
