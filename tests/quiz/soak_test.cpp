#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "quiz/game_fixture.h"
#include "tools/spoken_lines.h"

namespace {

using platform::TestMachine;

// Whatever a child might do at any moment: floods of keys, extended keys, clicks
// anywhere, Escape, reading aloud switched on and off, a console break now and then.
// Gives whether a break was among them.
bool PlayAtRandom(TestMachine& machine, std::mt19937& random) {
  bool breaks = false;
  const int steps = static_cast<int>(random() % 40);
  for (int step = 0; step < steps; ++step) {
    switch (random() % 9) {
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
      case 4: machine.AtNextPoll().MoveMouse(static_cast<int>(random() % 640), static_cast<int>(random() % 480)); break;
      case 5:
        if (random() % 10 == 0) {
          machine.Break();
          breaks = true;
        }
        break;
      case 6: (random() % 2 == 0 ? machine.DuringPause() : machine).ToggleReadingAloud(); break;
      default: machine.Key(static_cast<std::uint8_t>('1' + random() % 6)); break;
    }
  }
  return breaks;
}

// Enough answers to reach the end whatever came before, and the closing Enter. The space
// answers nothing: it is there for a flood that ended in the extended-key prefix (a 0),
// which takes the next key as its scan code.
void FinishGame(TestMachine& machine) { machine.Type(" 1111111111111\r"); }

// The lines that the page's voice holds.
const std::set<std::string>& VoiceLines() {
  static const std::set<std::string> lines = [] {
    std::set<std::string> all;
    for (const std::vector<std::string>& reading : tools::EverySpokenLine()) {
      all.insert(reading.begin(), reading.end());
    }
    return all;
  }();
  return lines;
}

// What went wrong in the game played from `seed`, if anything.
std::optional<std::string> PlayRandomGame(unsigned seed) {
  std::mt19937 random(seed);
  TestMachine machine(TestMachine::Setup{.mouse = random() % 4 != 0, .timeOfDay = random()});
  machine.ReadAloud(random() % 2 == 0);
  const bool breaks = PlayAtRandom(machine, random);
  FinishGame(machine);
  int exitCode = 0;
  try {
    exitCode = support::PlayGame(machine);
  } catch (const std::exception& error) {
    return error.what();
  }
  if (exitCode != 0 && !(breaks && exitCode == 255)) {
    return "ended with " + std::to_string(exitCode);
  }
  if (machine.InGraphicsMode()) {
    return "left graphics mode on";
  }
  for (const auto& command : machine.VoiceCommands()) {
    for (const std::string& line : command.say) {
      if (!VoiceLines().contains(line)) {
        return "said a line the page's voice does not hold: " + line;
      }
    }
  }
  return std::nullopt;
}

unsigned SettingOr(const char* name, unsigned otherwise) {
  const char* setting = std::getenv(name);
  return setting != nullptr ? static_cast<unsigned>(std::stoul(setting)) : otherwise;
}

// Every game must end cleanly with the exit code that its inputs call for, and say only
// lines that the page's voice holds. Game n of a
// run plays from seed + n, so TOBBEL_SOAK_SEED=<seed + n> TOBBEL_SOAK_GAMES=1 plays a bad
// one again alone; TOBBEL_SOAK_SEED=<seed> the whole run, and TOBBEL_SOAK_GAMES=<count>
// plays more games.
TEST(Soak, RandomPlayAlwaysEndsCleanly) {
  const unsigned games = SettingOr("TOBBEL_SOAK_GAMES", 150);
  const unsigned seed = SettingOr("TOBBEL_SOAK_SEED", std::random_device{}());
  // Out at once: a run that a sanitizer ends still names its seed.
  std::printf("soak seed %u, %u games\n", seed, games);
  std::fflush(stdout);
  for (unsigned game = 0; game < games; ++game) {
    if (const std::optional<std::string> fault = PlayRandomGame(seed + game)) {
      ADD_FAILURE() << "game " << game << " (TOBBEL_SOAK_SEED=" << seed + game << " TOBBEL_SOAK_GAMES=1): " << *fault;
    }
  }
}

// The soak's last input ends the game at whichever question the random play left it,
// also when that play ended in an extended key's prefix.
TEST(Soak, ClosingInputEndsEveryGame) {
  const std::string cases[] = {"", std::string(1, '\0'), std::string("\0\0\0", 3), std::string("3\0", 2), "32241\r"};
  for (const std::string& before : cases) {
    TestMachine machine;
    machine.Type(before);
    FinishGame(machine);
    int exitCode = -1;
    EXPECT_NO_THROW(exitCode = support::PlayGame(machine)) << "after " << testing::PrintToString(before);
    EXPECT_EQ(exitCode, 0) << "after " << testing::PrintToString(before);
    EXPECT_TRUE(machine.ScriptDone());
  }
}

}  // namespace
