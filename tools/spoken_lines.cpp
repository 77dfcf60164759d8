#include "tools/spoken_lines.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "platform/test/test_machine.h"
#include "shell/program.h"

namespace tools {

namespace {

using platform::TestMachine;

// How a player goes through the game.
struct Path {
  bool mouse = true;
  // Reading aloud on from the start; otherwise switched on and off again at each screen,
  // which reads the whole screen at once.
  bool readingFromTheStart = true;
  char answer = '1';
  // The screen (1: the first question) where Escape is pressed, if any.
  std::optional<int> escapeAt;
};

// A player who needs to know nothing of the game but its keys: at each new screen (one
// that shows something new) it presses its answer; where that answers nothing, 1; where
// that does not either, Enter, which only the closing screen waits for.
class Player {
 public:
  Player(TestMachine& machine, Path path) : machine_(machine), path_(path) {}

  void Begin() {
    machine_.Do([this] { Next(); });
  }

 private:
  void Next() {
    if (machine_.FramesPresented() != framesSeen_) {
      framesSeen_ = machine_.FramesPresented();
      ++screen_;
      tries_ = 0;
      toggles_ = path_.readingFromTheStart ? 2 : 0;
    }
    if (toggles_ < 2) {
      ++toggles_;
      machine_.ToggleReadingAloud();
    } else if (tries_ == 0 && path_.escapeAt == screen_) {
      ++tries_;
      machine_.Key(platform::key::Escape);
    } else {
      const char key = tries_ == 0 ? path_.answer : tries_ == 1 ? '1' : static_cast<char>(platform::key::Enter);
      ++tries_;
      machine_.Key(static_cast<std::uint8_t>(key));
    }
    machine_.Do([this] { Next(); });
  }

  TestMachine& machine_;
  Path path_;
  int framesSeen_ = 0;
  int screen_ = 0;
  int tries_ = 0;
  int toggles_ = 0;
};

std::vector<Path> EveryPath() {
  std::vector<Path> paths;
  for (const bool mouse : {true, false}) {
    for (char answer = '1'; answer <= '6'; ++answer) {
      paths.push_back({.mouse = mouse, .answer = answer});
    }
    paths.push_back({.mouse = mouse, .readingFromTheStart = false});
  }
  // The thirteen questions and the closing screen.
  for (int screen = 1; screen <= 14; ++screen) {
    paths.push_back({.escapeAt = screen});
  }
  return paths;
}

void Add(std::vector<std::vector<std::string>>& readings, const TestMachine& machine) {
  for (const auto& command : machine.VoiceCommands()) {
    std::vector<std::string> fresh;
    for (const std::string& line : command.say) {
      const bool known = std::any_of(readings.begin(), readings.end(), [&line](const std::vector<std::string>& lines) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
      });
      if (!known && std::find(fresh.begin(), fresh.end(), line) == fresh.end()) {
        fresh.push_back(line);
      }
    }
    if (!fresh.empty()) {
      readings.push_back(std::move(fresh));
    }
  }
}

}  // namespace

std::vector<std::vector<std::string>> EverySpokenLine() {
  std::vector<std::vector<std::string>> readings;
  for (const Path& path : EveryPath()) {
    TestMachine machine(TestMachine::Setup{.mouse = path.mouse});
    machine.ReadAloud(path.readingFromTheStart);
    Player player(machine, path);
    player.Begin();
    {
      const platform::MachineScope installed(machine);
      shell::RunTobbel();
    }
    Add(readings, machine);
  }
  return readings;
}

}  // namespace tools
