#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/console_break.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/video_memory.h"
#include "platform/window/window_backend.h"
#include "speech/screen_text.h"
#include "support/synthetic_input.h"
#include "window_harness.h"

namespace {

namespace synthetic = platform::synthetic;
using synthetic::Modifier;
using Clock = std::chrono::steady_clock;

// One press the player can make and what the game should then read. The two can differ: the key
// "2" carries the text "é" but must still give '2'.
struct Key {
  const char* name;
  Modifier modifier;
  const char* text;  // what the key types, or nothing
  // Each byte is one read: Up gives 0 and then 0x48, so it counts as two codes. Empty means the
  // game must see nothing of the press.
  std::vector<std::uint8_t> codes;
};

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"Up", Modifier::None, nullptr, {0, 0x48}},
      {"Down", Modifier::None, nullptr, {0, 0x50}},
      {"Left", Modifier::None, nullptr, {0, 0x4B}},
      {"Right", Modifier::None, nullptr, {0, 0x4D}},
      {"Home", Modifier::None, nullptr, {0, 0x47}},
      {"PageDown", Modifier::None, nullptr, {0, 0x51}},
      {"Delete", Modifier::None, nullptr, {0, 0x53}},
      {"F1", Modifier::None, nullptr, {0, 0x3B}},
      {"F9", Modifier::None, nullptr, {0, 0x43}},
      {"F2", Modifier::None, nullptr, {}},
      {"F10", Modifier::None, nullptr, {}},
      {"F12", Modifier::None, nullptr, {0, 0x86}},
      {"Escape", Modifier::None, nullptr, {27}},
      {"Return", Modifier::None, nullptr, {13}},
      {"Keypad Enter", Modifier::None, nullptr, {13}},
      {"Tab", Modifier::None, "\t", {9}},
      {"Backspace", Modifier::None, nullptr, {8}},
      {"1", Modifier::None, "1", {'1'}},
      {"2", Modifier::None, "é", {'2'}},
      {"Keypad 5", Modifier::None, "5", {'5'}},
      {"A", Modifier::Shift, "A", {'A'}},
      {"Z", Modifier::None, "z", {'z'}},
      {"E", Modifier::None, "é", {0x82}},
      {"E", Modifier::None, "€", {}},
      {"C", Modifier::Ctrl, nullptr, {}},
      {"Pause", Modifier::None, nullptr, {}},
  };
  return keys;
}

// The codes the player's keys should give, in the order the keys were pressed.
class ExpectedCodes {
 public:
  // A key's codes go in under one lock, so the reader never finds half of a two-code key. An empty
  // list changes nothing.
  void Add(const std::vector<std::uint8_t>& codes) {
    const std::lock_guard lock(mutex_);
    codes_.insert(codes_.end(), codes.begin(), codes.end());
  }
  // Whether `code` is the next one; moves on either way.
  bool Check(std::uint8_t code) {
    const std::lock_guard lock(mutex_);
    // With no code left the index stays put, so it never passes the size and the equality in
    // AllRead stays meaningful. A surplus code therefore comes back as false.
    return read_ < codes_.size() && codes_[read_++] == code;
  }
  // Also true before the first key is recorded, so it marks the end of a run only together with
  // the player having stopped.
  bool AllRead() {
    const std::lock_guard lock(mutex_);
    return read_ == codes_.size();
  }
  std::size_t Count() {
    const std::lock_guard lock(mutex_);
    return codes_.size();
  }

 private:
  std::mutex mutex_;
  std::vector<std::uint8_t> codes_;
  std::size_t read_ = 0;
};

// Presses keys, clicks, resizes the window, takes focus away and back and toggles full
// screen, at random moments while the game runs.
void Play(std::mt19937& random, ExpectedCodes& expected, const std::string& display,
          window_test::XDisplay::WindowId window) {
  // A number from 0 to n - 1; n must be above zero.
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int action = 0; action < 300; ++action) {
    switch (below(8)) {
      case 0:
      case 1: {
        // About one turn in six is a burst of up to 5000 keys, the others 1 to 40, so the game
        // meets both a long backlog and single presses.
        const int count = below(6) == 0 ? 1 + below(5000) : 1 + below(40);
        for (int i = 0; i < count; ++i) {
          const Key& key = Keys()[static_cast<std::size_t>(below(static_cast<int>(Keys().size())))];
          // Recorded before it is sent: the game may read it at once.
          expected.Add(key.codes);
          synthetic::KeyDown(key.name, key.modifier);
          if (key.text != nullptr) {
            synthetic::Text(key.text);
          }
        }
        break;
      }
      case 2:
        // Counts down to and including 0, which makes 1 to 20 clicks.
        for (int i = below(20); i >= 0; --i) {
          // x runs from -100 to 1299 and y from -100 to 999, so some clicks fall outside the 1024
          // by 768 desktop on each side.
          const int x = below(1400) - 100;
          const int y = below(1100) - 100;
          const int button = below(2) == 0 ? platform::MouseDriver::Left : platform::MouseDriver::Right;
          synthetic::MouseMove(x, y);
          synthetic::MouseButton(button, true, x, y);
          synthetic::MouseButton(button, false, x, y);
        }
        break;
      case 3:
        window_test::Xdotool(display, {"windowsize", std::to_string(window), std::to_string(640 + below(700)),
                                       std::to_string(480 + below(500))});
        break;
      case 4:
        synthetic::WindowFocus(false);
        synthetic::WindowFocus(true);
        break;
      case 5:
        // Taken by the window: no codes.
        if (below(2) == 0) {
          synthetic::KeyDown("F11");
        } else {
          synthetic::KeyDown("Return", Modifier::Alt);
        }
        break;
      // Draws 6 and 7 land here: a pause of up to 39 ms in which the game can catch up.
      default: std::this_thread::sleep_for(std::chrono::milliseconds(below(40))); break;
    }
  }
}

const std::vector<std::string>& Questions() {
  static const std::vector<std::string> questions = {"Wie is je vader?", "Waar ben jij van gemaakt?",
                                                     "Hoe oud ben je?"};
  return questions;
}

// Plays like the game: waits for answers, reads keys, pauses on the clock, draws and
// writes.
class Game {
 public:
  Game(platform::Pc& machine, ExpectedCodes& expected) : machine_(machine), expected_(expected) {}

  void Turn(std::mt19937& random) {
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    switch (below(5)) {
      case 0:
        // Gives up after 200 looks, so a turn ends even without input. A click can end the wait
        // with no key there, in which case ReadSome reads nothing.
        for (int polls = 0; polls < 200 && !machine_.KeyAvailable() && !Pressed(); ++polls) {
        }
        ReadSome(1);
        break;
      case 1: ReadSome(below(3000)); break;
      case 2: {
        const std::uint32_t start = machine_.TickCount();
        const auto ticks = static_cast<std::uint32_t>(below(3));
        // Adding a day before subtracting keeps the unsigned difference right when the count
        // restarts at midnight: from the day's last tick to 0 comes out as 1. With 0 ticks drawn
        // there is no wait.
        while ((machine_.TickCount() + platform::TicksPerDay - start) % platform::TicksPerDay < ticks) {
        }
        break;
      }
      case 3: {
        platform::VideoMemory& video = machine_.Video();
        const int top = below(platform::ScreenHeight);
        // At least one row and at most those left below `top`, so the fill never runs past the
        // last row.
        const int rows = 1 + below(platform::ScreenHeight - top);
        const auto colour = static_cast<std::uint8_t>(below(16));
        for (int y = top; y < top + rows; ++y) {
          std::fill_n(video.Row(y), platform::ScreenWidth, colour);
        }
        // Something for the voice to read when the game next waits.
        const platform::ScreenBox rowsFilled{0, top, platform::ScreenWidth - 1, top + rows - 1};
        machine_.TextOnScreen().Fill(rowsFilled);
        machine_.TextOnScreen().Write({0, top, 160, top + 20}, platform::WholeScreen,
                                      Questions()[static_cast<std::size_t>(below(3))]);
        video.colourRegisters[static_cast<std::size_t>(below(64))] = {static_cast<std::uint8_t>(below(64)),
                                                                      static_cast<std::uint8_t>(below(64)),
                                                                      static_cast<std::uint8_t>(below(64))};
        // Pixels and colour registers were written directly into the video memory, so the change
        // is announced once both are done.
        video.MarkChanged(platform::WholeScreen);
        break;
      }
      default: {
        platform::MouseRegisters registers{static_cast<std::uint16_t>(1 + below(3)), 0, 0, 0};
        machine_.MouseService(registers);
        break;
      }
    }
  }

  void ReadSome(int count) {
    for (int i = 0; i < count && machine_.KeyAvailable(); ++i) {
      const std::uint8_t code = machine_.ReadKey();
      // Check stands first so that it runs for every code and keeps the list in step. Only the
      // first mismatch is reported, since one lost code shifts all those after it.
      if (!expected_.Check(code) && mismatches_++ == 0) {
        ADD_FAILURE() << "key code " << int{code} << " out of order after " << read_ << " codes";
      }
      ++read_;
    }
  }

  [[nodiscard]] std::size_t CodesRead() const { return read_; }

 private:
  // The service answers in the same registers it was given; a nonzero bx ends the wait in Turn.
  bool Pressed() {
    platform::MouseRegisters registers{5, 0, 0, 0};
    machine_.MouseService(registers);
    return registers.bx != 0;
  }

  platform::Pc& machine_;
  ExpectedCodes& expected_;
  std::size_t read_ = 0;
  int mismatches_ = 0;
};

// Reading aloud from the start; F2 among the keys switches it off and on.
TEST(WindowSoak, RandomPlayNeverLosesAKey) {
  const window_test::XServer server(1024, 768);
  setenv("DISPLAY", server.Display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::Pc machine{std::make_unique<platform::WindowBackend>()};
  machine.ReadAloud(true);
  ASSERT_TRUE(machine.DetectDisplay());
  ASSERT_TRUE(machine.EnterGraphicsMode());
  window_test::XDisplay display(server.Display());
  const std::optional<window_test::XDisplay::WindowId> window =
      display.WaitForWindow("Tobbel", window_test::milliseconds(15'000));
  ASSERT_TRUE(window);

  const unsigned seed = window_test::SoakSeed("window soak");
  SCOPED_TRACE("seed " + std::to_string(seed) + " (TOBBEL_SOAK_SEED replays it)");
  std::mt19937 playerRandom(seed);
  std::mt19937 gameRandom(seed + 1);
  ExpectedCodes expected;
  std::atomic<bool> playing = true;
  std::atomic<bool> gameDone = false;
  std::thread player([&] {
    Play(playerRandom, expected, server.Display(), *window);
    playing = false;
    // A game that waits for input sleeps until some comes: keep it coming until the
    // game has read every key.
    while (!gameDone) {
      synthetic::MouseMove(0, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });

  Game game(machine, expected);
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(90);
  try {
    while ((playing || !expected.AllRead()) && Clock::now() < deadline) {
      game.Turn(gameRandom);
    }
  } catch (const platform::ProgramEnd& end) {
    ADD_FAILURE() << "the program was ended with " << end.exitCode;
  }
  gameDone = true;
  player.join();
  EXPECT_TRUE(expected.AllRead()) << game.CodesRead() << " of " << expected.Count() << " codes read";
  // Something drawn first, so that finding no key is not taken for a wait.
  machine.Video().MarkChanged({0, 0, 0, 0});
  EXPECT_FALSE(machine.KeyAvailable()) << "more codes than keys";
  machine.LeaveGraphicsMode();
  platform::ClearConsoleBreak();
}

}  // namespace
