#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/keyboard_buffer.h"
#include "quiz/game_fixture.h"

namespace {

using platform::TestMachine;

// Many games with whatever a child might do at any moment: floods of keys, extended
// keys, clicks anywhere, Escape, a console break now and then. Every game must end
// cleanly with the exit code that its inputs call for. TOBBEL_SOAK_GAMES=<count> plays
// more of them.
TEST(Soak, RandomPlayAlwaysEndsCleanly) {
  const char* count = std::getenv("TOBBEL_SOAK_GAMES");
  const int games = count != nullptr ? std::stoi(count) : 150;
  std::mt19937 random(20261220);
  for (int game = 0; game < games; ++game) {
    TestMachine machine(TestMachine::Setup{.timeOfDay = random()});
    bool breaks = false;
    const int steps = static_cast<int>(random() % 40);
    for (int step = 0; step < steps; ++step) {
      switch (random() % 8) {
        case 0: {
          std::string flood(random() % 300, '\0');
          for (char& c : flood) {
            c = static_cast<char>(random() % 256);
          }
          machine.Type(flood);
          break;
        }
        case 1: machine.Extended(static_cast<std::uint8_t>(random() % 256)); break;
        case 2: machine.Click(static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 540) - 30); break;
        case 3: machine.DuringPause().Key(static_cast<std::uint8_t>('0' + random() % 10)); break;
        case 4:
          machine.AtNextPoll().MoveMouse(static_cast<int>(random() % 640), static_cast<int>(random() % 480));
          break;
        case 5:
          if (random() % 10 == 0) {
            machine.Break();
            breaks = true;
          }
          break;
        default: machine.Key(static_cast<std::uint8_t>('1' + random() % 6)); break;
      }
    }
    // Enough answers to reach the end whatever came before, and the closing Enter.
    machine.Type("1111111111111\r");
    const int exitCode = support::PlayGame(machine);
    if (breaks) {
      EXPECT_TRUE(exitCode == 0 || exitCode == 255) << "game " << game << " ended with " << exitCode;
    } else {
      EXPECT_EQ(exitCode, 0) << "game " << game;
    }
    EXPECT_FALSE(machine.InGraphicsMode()) << "game " << game;
  }
}

}  // namespace
