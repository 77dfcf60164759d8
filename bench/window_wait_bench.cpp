// The window machine while the game waits for the player, under a private X server:
// the CPU the game uses sitting at the first question, and the time from a key event to
// the frame that shows a right answer's box green. Run:
//   build/default/bench/window_wait_bench
#include <dirent.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "quiz/question_bank.h"
#include "window_harness.h"

namespace {

using Clock = std::chrono::steady_clock;
using window_test::AnswerBoxX;
using window_test::AnswerBoxY;
using window_test::milliseconds;
using window_test::TobbelSession;

// Nanoseconds on a CPU, all the process's threads together.
std::int64_t CpuTime(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::int64_t total = 0;
  DIR* directory = opendir(tasks.c_str());
  if (directory == nullptr) {
    return 0;
  }
  while (const dirent* entry = readdir(directory)) {
    if (entry->d_name[0] == '.') {
      continue;
    }
    std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
    std::int64_t onCpu = 0;
    if (schedstat >> onCpu) {
      total += onCpu;
    }
  }
  closedir(directory);
  return total;
}

// How often the game's main thread has gone to sleep.
std::int64_t Sleeps(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      return std::stoll(line.substr(line.find(':') + 1));
    }
  }
  return 0;
}

void MeasureIdle(TobbelSession& session) {
  const pid_t pid = session.Game().Pid();
  std::this_thread::sleep_for(milliseconds(500));
  const std::int64_t cpuBefore = CpuTime(pid);
  const std::int64_t sleepsBefore = Sleeps(pid);
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = static_cast<double>(CpuTime(pid) - cpuBefore) / 1e9;
  std::printf("waiting at the first question: %.2f%% of one core over %.1f s (goal under 1%%), %.0f sleeps a second\n",
              100.0 * cpu / seconds, seconds, static_cast<double>(Sleeps(pid) - sleepsBefore) / seconds);
}

bool BoxShows(TobbelSession& session, int row, const window_test::Colour& colour) {
  return session.ScreenColour(AnswerBoxX, AnswerBoxY(row)) == colour;
}

int RightAnswer(int question) { return quiz::Questions[static_cast<std::size_t>(question - 1)].RightAnswer; }

// Answers the question on the screen rightly: the time from the key event until its
// box shows green.
std::optional<double> TimeAnswer(TobbelSession& session, int question) {
  const int row = RightAnswer(question);
  session.SendKey(std::to_string(row));
  const Clock::time_point sent = Clock::now();
  while (!BoxShows(session, row, window_test::Green)) {
    if (Clock::now() - sent > std::chrono::seconds(5)) {
      return std::nullopt;
    }
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
}

void MeasureKeyToFrame(TobbelSession& session) {
  quiz::InitQuestions();
  // The first answer turns the head before its box shows it; it is not timed.
  session.SendKey(std::to_string(RightAnswer(1)));
  if (!window_test::WaitUntil([&] { return BoxShows(session, RightAnswer(1), window_test::Green); },
                              milliseconds(10'000))) {
    std::printf("the first answer did not show\n");
    return;
  }
  std::vector<double> latencies;
  for (int question = 2; question <= quiz::QuestionCount; ++question) {
    const bool drawn = window_test::WaitUntil(
        [&] {
          return !BoxShows(session, RightAnswer(question - 1), window_test::Green) &&
                 BoxShows(session, RightAnswer(question), window_test::LightRed);
        },
        milliseconds(10'000));
    if (!drawn) {
      std::printf("question %d did not come\n", question);
      return;
    }
    // Until the rest of the question is drawn and the game waits.
    std::this_thread::sleep_for(milliseconds(300));
    if (const std::optional<double> latency = TimeAnswer(session, question)) {
      latencies.push_back(*latency);
    }
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("key event to the frame showing it, %zu answers:", latencies.size());
  for (const double latency : latencies) {
    std::printf(" %.1f", latency);
  }
  std::printf(" ms\n  median %.1f ms, slowest %.1f ms (goal under 16.7 ms)\n", latencies[latencies.size() / 2],
              latencies.back());
  // The closing screen waits for Enter.
  std::this_thread::sleep_for(milliseconds(300));
  session.SendKey("Return");
}

}  // namespace

int main() {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  if (!session.WaitUntilReady()) {
    std::fprintf(stderr, "the first question did not appear\n%s", session.Game().Errors().c_str());
    return 1;
  }
  MeasureIdle(session);
  MeasureKeyToFrame(session);
  const std::optional<int> exitCode = session.WaitForExit();
  std::printf("the game ended with %d\n", exitCode.value_or(-1));
  return 0;
}
