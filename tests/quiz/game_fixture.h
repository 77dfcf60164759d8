#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "platform/test/test_machine.h"
#include "shell/program.h"
#include "support/game_facts.h"

namespace support {

// The thirteen right answers as typed.
inline std::string AllRight() { return RightAnswerDigits(); }

// What a BoxWatcher sees of these answers when each is right: their boxes turn green.
inline std::vector<std::string> GreenRows(const std::string& answers) {
  std::vector<std::string> events;
  for (const char a : answers) {
    events.push_back(std::string{"g"} + a);
  }
  return events;
}

// A wrong answer to question k (1-13) that the quiz accepts.
inline char WrongAnswer(int question) {
  const char right = AllRight()[static_cast<std::size_t>(question - 1)];
  return right == '1' ? '2' : '1';
}

inline int PlayGame(platform::TestMachine& machine) {
  platform::MachineScope scope(machine);
  return shell::RunTobbel();
}

// Plays the right answers and the closing Enter, each typed as its wait begins, after
// `note` is called at that wait; gives the exit code.
inline int PlayNotingEachWait(platform::TestMachine& machine, const std::function<void()>& note) {
  for (const char answer : AllRight()) {
    machine.Do(note).AtNextPoll().Key(static_cast<std::uint8_t>(answer));
  }
  machine.Do(note).AtNextPoll().Key(platform::key::Enter);
  return PlayGame(machine);
}

inline constexpr std::uint32_t Black = 0xFF000000;
inline constexpr std::uint32_t White = 0xFFFFFFFF;
inline constexpr std::uint32_t LightRed = 0xFFFF5555;
inline constexpr std::uint32_t Green = 0xFF00AA00;

inline bool ClosingScreenShown(const platform::TestMachine& machine) {
  // "Het programma is afgelopen." starts at screen (120, 120) in white.
  for (int y = 120; y < 140; ++y) {
    for (int x = 120; x < 160; ++x) {
      if (machine.PixelColour(x, y) == White) {
        return true;
      }
    }
  }
  return false;
}

// Watches the answer boxes in every presented frame and writes down what the player
// sees happen to them: "g3" when box 3 turns green, "x2" when box 2 is crossed out.
class BoxWatcher {
 public:
  explicit BoxWatcher(platform::TestMachine& machine) : machine_(machine) {
    machine.OnPresent([this] { Look(); });
  }

  [[nodiscard]] const std::vector<std::string>& Events() const { return events_; }

 private:
  void Look() {
    for (int row = 1; row <= 6; ++row) {
      const std::uint32_t fill = machine_.PixelColour(BoxFillX, BoxFillY(row));
      const std::uint32_t centre = machine_.PixelColour(BoxCentreX, BoxCentreY(row));
      char state = ' ';
      if (fill == Green) {
        state = 'g';
      } else if (fill == LightRed) {
        state = centre == White ? 'x' : 'r';
      }
      char& seen = states_[static_cast<std::size_t>(row - 1)];
      if (state != seen && (state == 'g' || state == 'x')) {
        events_.push_back(std::string{state} + std::to_string(row));
      }
      seen = state;
    }
  }

  const platform::TestMachine& machine_;
  std::array<char, 6> states_{' ', ' ', ' ', ' ', ' ', ' '};
  std::vector<std::string> events_;
};

}  // namespace support
