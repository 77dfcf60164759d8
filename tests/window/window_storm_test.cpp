#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "window_harness.h"

namespace {

using support::AnswerCounts;
using support::RightAnswers;
using window_test::milliseconds;
using window_test::TobbelSession;

// A player who keeps the window busy: full screen on and off in bursts, the window
// resized (to any size: nothing stops it without a window manager), accents typed with
// dead keys and the compose key, the fit and reading aloud switched, the focus taken
// away and back. None of it answers a question.
class Storm {
 public:
  Storm(TobbelSession& session, unsigned seed) : session_(session), random_(seed) {}

  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  void Blow(int actions) {
    for (int action = 0; action < actions; ++action) {
      switch (Below(8)) {
        case 0: session_.PressKeys(Burst("F11")); break;
        case 1: session_.PressKeys(Burst("alt+Return")); break;
        case 2:
          window_test::Xdotool(session_.Server().Display(),
                               {"windowsize", std::to_string(session_.Window()), std::to_string(1 + Below(1400)),
                                std::to_string(1 + Below(900))});
          break;
        case 3: {
          static const std::array<std::vector<std::string>, 4> accents = {
              {{"dead_acute", "e"}, {"dead_diaeresis", "o"}, {"Multi_key", "a", "e"}, {"dead_grave", "space"}}};
          if (Below(3) == 0) {
            // Characters the keyboard has no key for: xdotool maps a spare key to each.
            window_test::Xdotool(session_.Server().Display(), {"type", "--delay", "0", "éàü€ñç"});
          } else {
            session_.PressKeys(accents[static_cast<std::size_t>(Below(4))]);
          }
          break;
        }
        case 4: session_.PressKeys({Below(2) == 0 ? "F10" : "F2"}); break;
        case 5:
          window_test::Xdotool(
              session_.Server().Display(),
              {"windowfocus", std::to_string(Below(2) == 0 ? session_.Window() : session_.Desktop().Root())});
          break;
        default: std::this_thread::sleep_for(milliseconds(Below(60))); break;
      }
    }
  }

 private:
  std::vector<std::string> Burst(const std::string& key) {
    return std::vector<std::string>(static_cast<std::size_t>(1 + Below(Below(4) == 0 ? 30 : 8)), key);
  }

  TobbelSession& session_;
  std::mt19937 random_;
};

// Without a window manager: the storm before each answer, then a close request while the
// nose grows after a lie, or while the bird flies in, with a last burst before it.
TEST(WindowStorm, ACloseRequestWhileAPictureMovesEndsTheGame) {
  const unsigned seed = window_test::SoakSeed("window storm");
  SCOPED_TRACE("seed " + std::to_string(seed) + " (TOBBEL_SOAK_SEED replays it)");

  const bool readAloud = seed % 2 == 0;
  // A desktop of one of the usual sizes: full screen covers it.
  static constexpr std::array<window_test::Size, 3> desktops = {{{1024, 768}, {1366, 768}, {1920, 1080}}};
  const window_test::Size desktop = desktops[seed / 2 % desktops.size()];
  TobbelSession session(TOBBEL_BINARY, desktop.width, desktop.height,
                        {.arguments = readAloud ? std::vector<std::string>{"--read-aloud"} : std::vector<std::string>{},
                         .environment = {"SDL_AUDIODRIVER=dummy"}});
  ASSERT_TRUE(session.WaitUntilReady()) << session.Game().Errors();
  Storm storm(session, seed);
  const int closeAt = storm.Below(static_cast<int>(RightAnswers().size()) + 1);
  for (int question = 0; question <= closeAt && question < static_cast<int>(RightAnswers().size()); ++question) {
    storm.Blow(storm.Below(12));
    const auto q = static_cast<std::size_t>(question);
    const int right = RightAnswers()[q];
    const bool lie = question == closeAt || storm.Below(2) == 0;
    const int answer = lie ? 1 + (right + storm.Below(AnswerCounts()[q] - 1)) % AnswerCounts()[q] : right;
    session.PressKeys({std::to_string(answer)});
    // Best seen: a storm may have the window in the middle of a change.
    window_test::WaitUntil(
        [&] {
          const std::optional<window_test::Colour> box =
              session.ScreenColour(support::BoxCentreX, support::BoxCentreY(answer));
          return box == window_test::Green || box == window_test::White;
        },
        milliseconds(3'000));
  }
  const bool bird = closeAt == static_cast<int>(RightAnswers().size());
  std::this_thread::sleep_for(milliseconds(storm.Below(bird ? 3'000 : 1'000)));
  storm.Blow(storm.Below(6));
  session.CloseWindow();
  const auto asked = std::chrono::steady_clock::now();
  const std::optional<int> exitCode = session.WaitForExit(milliseconds(6'000));
  std::printf("ended %.0f ms after the close request\n",
              window_test::Milliseconds(std::chrono::steady_clock::now() - asked));
  EXPECT_EQ(exitCode, 0) << (bird ? "while the bird flies"
                                  : "while the nose grows at question " + std::to_string(closeAt + 1))
                         << "\n"
                         << (exitCode ? "" : window_test::ThreadStates(session.Game().Pid()))
                         << session.Game().Errors();
}

}  // namespace
