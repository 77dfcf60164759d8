// The game in its window under a private X server, measured from outside as a player's
// desktop sees it: the CPU it uses and how often it wakes while it waits at the first
// question and at the closing screen, beside a bare window blocked in the window
// library's event wait; and the time from a key (through the server's test extension)
// to the answer box turning green, at scale 1 and 2. Run:
//   build/default/bench/window_wait_bench
#include <dirent.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/game_facts.h"
#include "window_harness.h"

namespace {

using Clock = std::chrono::steady_clock;
using window_test::BoxShows;
using window_test::milliseconds;
using window_test::TobbelSession;

// Sums a per-thread figure over the threads of a process.
template <typename Read>
std::int64_t OverThreads(pid_t pid, Read read) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::int64_t total = 0;
  DIR* directory = opendir(tasks.c_str());
  if (directory == nullptr) {
    return 0;
  }
  while (const dirent* entry = readdir(directory)) {
    if (entry->d_name[0] != '.') {
      total += read(tasks + "/" + entry->d_name);
    }
  }
  closedir(directory);
  return total;
}

// Nanoseconds on a CPU.
std::int64_t CpuTime(pid_t pid) {
  return OverThreads(pid, [](const std::string& task) {
    std::ifstream schedstat(task + "/schedstat");
    std::int64_t onCpu = 0;
    schedstat >> onCpu;
    return onCpu;
  });
}

// Times a thread went to sleep of its own accord: each one ends in a wake-up.
std::int64_t WakeUps(pid_t pid) {
  return OverThreads(pid, [](const std::string& task) {
    std::ifstream status(task + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
        return static_cast<std::int64_t>(std::stoll(line.substr(line.find(':') + 1)));
      }
    }
    return std::int64_t{0};
  });
}

void MeasureIdle(const char* what, pid_t pid) {
  std::this_thread::sleep_for(milliseconds(500));
  const std::int64_t cpuBefore = CpuTime(pid);
  const std::int64_t wakeUpsBefore = WakeUps(pid);
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = static_cast<double>(CpuTime(pid) - cpuBefore) / 1e9;
  std::printf("%-34s %.3f%% of one core, %.1f wake-ups a second (over %.0f s)\n", what, 100.0 * cpu / seconds,
              static_cast<double>(WakeUps(pid) - wakeUpsBefore) / seconds, seconds);
}

int RightAnswer(int question) { return support::RightAnswers()[static_cast<std::size_t>(question - 1)]; }

// Answers the question on the screen rightly: the time from the key until its box
// shows green.
std::optional<double> TimeAnswer(TobbelSession& session, int question) {
  const int row = RightAnswer(question);
  session.TypeKey(std::to_string(row));
  const Clock::time_point sent = Clock::now();
  while (!BoxShows(session, row, window_test::Green)) {
    if (Clock::now() - sent > std::chrono::seconds(5)) {
      return std::nullopt;
    }
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
}

// Plays a game with right answers, timing questions 2-13 (the first answer turns the
// head before its box shows it), and ends it at the closing screen.
bool PlayTimed(TobbelSession& session, std::vector<double>& latencies, bool measureClosing) {
  session.TypeKey(std::to_string(RightAnswer(1)));
  if (!window_test::WaitUntil([&] { return BoxShows(session, RightAnswer(1), window_test::Green); },
                              milliseconds(10'000))) {
    return false;
  }
  for (int question = 2; question <= quiz::QuestionCount; ++question) {
    const bool drawn = window_test::WaitUntil(
        [&] {
          return !BoxShows(session, RightAnswer(question - 1), window_test::Green) &&
                 BoxShows(session, RightAnswer(question), window_test::LightRed);
        },
        milliseconds(10'000));
    if (!drawn) {
      return false;
    }
    // Until the rest of the question is drawn and the game waits.
    std::this_thread::sleep_for(milliseconds(300));
    if (const std::optional<double> latency = TimeAnswer(session, question)) {
      latencies.push_back(*latency);
    }
  }
  // The bird flies for about 4 s before the closing screen waits for Enter.
  std::this_thread::sleep_for(milliseconds(4'500));
  if (measureClosing) {
    MeasureIdle("game waiting at the closing screen", session.Game().Pid());
  }
  session.TypeKey("Return");
  return session.WaitForExit() == 0;
}

void MeasureKeyToFrame(int scale, int games) {
  std::vector<double> latencies;
  for (int game = 0; game < games; ++game) {
    const window_test::Size desktop = scale == 1 ? window_test::Size{1024, 768} : window_test::Size{1600, 1200};
    TobbelSession session(TOBBEL_BINARY, desktop.width, desktop.height);
    if (!session.WaitUntilReady() || !PlayTimed(session, latencies, false)) {
      std::printf("scale %d: a game did not play through\n", scale);
      return;
    }
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("key to green box at scale %d, %zu presses: median %.1f ms, slowest %.1f ms (goals 5 and 16.7 ms)\n",
              scale, latencies.size(), latencies[latencies.size() / 2], latencies.back());
}

void MeasureBareWindow() {
  const window_test::XServer server(1024, 768);
  window_test::Process bare(BARE_SDL_WAIT_BINARY, {"DISPLAY=" + server.Display(), "WAYLAND_DISPLAY"});
  window_test::XDisplay display(server.Display());
  if (!display.WaitForWindow("Bare", milliseconds(10'000))) {
    std::printf("the bare window did not appear\n");
    return;
  }
  MeasureIdle("bare window in its event wait", bare.Pid());
  bare.Signal(SIGTERM);
}

}  // namespace

int main() {
  MeasureBareWindow();
  {
    TobbelSession session(TOBBEL_BINARY, 1024, 768);
    if (!session.WaitUntilReady()) {
      std::fprintf(stderr, "the first question did not appear\n%s", session.Game().Errors().c_str());
      return 1;
    }
    MeasureIdle("game waiting at the first question", session.Game().Pid());
    std::vector<double> unused;
    PlayTimed(session, unused, true);
  }
  MeasureKeyToFrame(1, 3);
  MeasureKeyToFrame(2, 3);
  return 0;
}
