// Reading aloud in the real window under a private X server, measured from outside: the
// time from the start of a wait (the last moment the question was not yet on the
// screen) to the first sample that is not silence, when the player listened to the end
// of the reading before (the sound device was closed) and when the player answered at
// once (the reading before is cut off); the CPU the game uses while it reads, and while
// it waits in silence with reading on and off; its memory with reading on and off; and
// from the first key to the closing screen with all answers typed at once, the
// animations running while the first question is read, beside the same game in silence
// (ticks are 55 ms; each end of the span may fall either side of one). The
// sound goes through the window library's disk driver, which plays in step with the
// clock. Run:
//   build/default/bench/read_aloud_bench
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "sound_file.h"
#include "window_harness.h"

namespace {

using Clock = std::chrono::steady_clock;
using support::RightAnswers;
using window_test::BoxCleared;
using window_test::BoxShows;
using window_test::ClosingTextBegun;
using window_test::DiskAudioEnvironment;
using window_test::Milliseconds;
using window_test::milliseconds;
using window_test::Scratch;
using window_test::ShownAfter;
using window_test::SoundFile;
using window_test::SpeechSampleRate;
using window_test::TobbelSession;
using window_test::WaitUntil;

constexpr std::chrono::seconds Span{10};

// Seconds on a CPU, all threads together, those that have ended included.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long long user = 0;
  long long system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) {
      user = std::stoll(field);
    } else if (i == 15) {
      system = std::stoll(field);
    }
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Percent of one core over `span`, from now.
double CpuPercent(pid_t pid, std::chrono::seconds span) {
  const double before = CpuSeconds(pid);
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(span);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return (CpuSeconds(pid) - before) / seconds * 100;
}

// Resident memory now and at its highest, in MiB.
std::pair<double, double> Memory(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  double resident = 0;
  double highest = 0;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      resident = std::stod(line.substr(6)) / 1024;
    } else if (line.rfind("VmHWM:", 0) == 0) {
      highest = std::stod(line.substr(6)) / 1024;
    }
  }
  return {resident, highest};
}

// Answers question `index` (0-12) and gives when the next screen came.
std::optional<Clock::time_point> Answer(TobbelSession& session, std::size_t index) {
  const int row = RightAnswers()[index];
  session.PressKeys({std::to_string(row)});
  if (!WaitUntil([&] { return BoxShows(session, row, window_test::Green); }, milliseconds(3'000))) {
    return std::nullopt;
  }
  if (index + 1 == RightAnswers().size()) {
    return ShownAfter([&] { return ClosingTextBegun(session); }, milliseconds(8'000));
  }
  return ShownAfter([&] { return BoxCleared(session, row); }, milliseconds(3'000));
}

int Silent() {
  TobbelSession session(TOBBEL_BINARY, 1024, 768);
  if (!session.WaitUntilReady()) {
    std::fprintf(stderr, "the game did not start\n");
    return 1;
  }
  std::this_thread::sleep_for(milliseconds(500));
  std::printf("reading off, waiting at the first question:   CPU %5.2f %% of a core\n",
              CpuPercent(session.Game().Pid(), Span));
  const auto [resident, highest] = Memory(session.Game().Pid());
  std::printf("reading off: memory %.1f MiB resident, %.1f MiB at most\n", resident, highest);
  session.PressKeys({"Escape"});
  return session.WaitForExit() == 0 ? 0 : 1;
}

int Reading() {
  SoundFile sound(Scratch("bench.raw"), SpeechSampleRate);
  TobbelSession session(TOBBEL_BINARY, 1024, 768,
                        {.arguments = {"--read-aloud"}, .environment = DiskAudioEnvironment(sound.Path())});
  if (!session.WaitUntilReady()) {
    std::fprintf(stderr, "the game did not start\n");
    return 1;
  }
  const pid_t pid = session.Game().Pid();
  std::optional<Clock::time_point> frame = session.NotReadyAt();
  std::vector<double> listened;
  std::vector<double> cutOff;
  for (std::size_t screen = 0; screen <= RightAnswers().size() && frame; ++screen) {
    const std::optional<Clock::time_point> heard = sound.FirstSoundAfter(*frame, milliseconds(3'000));
    if (!heard) {
      std::fprintf(stderr, "screen %zu was not heard\n", screen + 1);
      return 1;
    }
    // The first questions are listened to the end; the first one also shows what
    // reading and then silence cost, the second and third start on a closed device.
    const bool listen = screen < 3;
    (listen ? listened : cutOff).push_back(Milliseconds(*heard - *frame));
    if (screen == 0) {
      std::printf("reading on, reading the first question:       CPU %5.2f %% of a core\n",
                  CpuPercent(pid, std::chrono::seconds(5)));
    }
    if (listen && !sound.ClosedAfter(*frame, milliseconds(30'000))) {
      std::fprintf(stderr, "the reading of screen %zu never ended\n", screen + 1);
      return 1;
    }
    if (screen == 0) {
      std::printf("reading on, waiting in silence afterwards:    CPU %5.2f %% of a core\n", CpuPercent(pid, Span));
      const auto [resident, highest] = Memory(pid);
      std::printf("reading on:  memory %.1f MiB resident, %.1f MiB at most\n", resident, highest);
    }
    if (screen < RightAnswers().size()) {
      frame = Answer(session, screen);
    }
  }
  std::printf("from the start of a wait to the first sound, after a reading heard to its end:");
  for (const double ms : listened) {
    std::printf(" %.1f", ms);
  }
  std::printf(" ms (the first with the voice just started)\n");
  std::sort(cutOff.begin(), cutOff.end());
  if (!cutOff.empty()) {
    std::printf(
        "from the start of a wait to the first sound, cutting a reading off: median %.1f ms, most %.1f ms"
        " (%zu screens)\n",
        cutOff[cutOff.size() / 2], cutOff.back(), cutOff.size());
  }
  session.PressKeys({"Return"});
  return session.WaitForExit() == 0 ? 0 : 1;
}

// From the first key to the closing screen, all thirteen answers typed at once.
std::optional<Clock::duration> AnimationsSpan(const std::vector<std::string>& arguments) {
  const std::string file = Scratch("animations.raw").string();
  TobbelSession session(TOBBEL_BINARY, 1024, 768, {.arguments = arguments, .environment = DiskAudioEnvironment(file)});
  if (!session.WaitUntilReady()) {
    return std::nullopt;
  }
  const Clock::time_point start = Clock::now();
  session.PressKeys(window_test::RightAnswerKeys());
  const std::optional<Clock::time_point> closing =
      ShownAfter([&] { return ClosingTextBegun(session); }, milliseconds(20'000));
  session.PressKeys({"Return"});
  const bool ended = session.WaitForExit() == 0;
  std::remove(file.c_str());
  if (!closing || !ended) {
    return std::nullopt;
  }
  return *closing - start;
}

int Animations() {
  const std::optional<Clock::duration> silent = AnimationsSpan({});
  const std::optional<Clock::duration> reading = AnimationsSpan({"--read-aloud"});
  if (!silent || !reading) {
    std::fprintf(stderr, "a game did not reach its closing screen\n");
    return 1;
  }
  constexpr double TickMs = 1000.0 * platform::TickNumerator / platform::TickDenominator;
  std::printf("thirteen answers to the closing screen: %.0f ms silent, %.0f ms reading aloud (%+.1f ticks)\n",
              Milliseconds(*silent), Milliseconds(*reading), Milliseconds(*reading - *silent) / TickMs);
  return 0;
}

}  // namespace

int main() {
  const int silent = Silent();
  const int reading = Reading();
  const int animations = Animations();
  for (const int result : {silent, reading, animations}) {
    if (result != 0) {
      return result;
    }
  }
  return 0;
}
