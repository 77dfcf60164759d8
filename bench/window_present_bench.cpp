// What the window machine's polls cost in the real window, under a private X server
// whose desktop shows the screen at scale 2 (1280x960): presenting a fully changed
// screen, the machine's own part of that (turning the screen into colours), and a
// poll that finds nothing new. Run:
//   build/default/bench/window_present_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/screen_conversion.h"
#include "platform/video_memory.h"
#include "platform/window_machine.h"
#include "window_harness.h"

namespace {

platform::WindowMachine* machine = nullptr;

void FillScreen(std::uint8_t shift) {
  platform::VideoMemory& video = platform::Video();
  for (int y = 0; y < platform::ScreenHeight; ++y) {
    std::uint8_t* row = video.Row(y);
    for (int x = 0; x < platform::ScreenWidth; ++x) {
      row[x] = static_cast<std::uint8_t>((x / 8 + y / 8 + shift) & 15);
    }
  }
  video.MarkChanged();
}

void PresentChangedScreen(benchmark::State& state) {
  std::uint8_t shift = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Past the once-a-refresh limit, so the poll presents.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    FillScreen(++shift);
    state.ResumeTiming();
    machine->KeyAvailable();
  }
}
BENCHMARK(PresentChangedScreen)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ConvertFullScreen(benchmark::State& state) {
  FillScreen(1);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(platform::ScreenWidth * platform::ScreenHeight));
  for (auto _ : state) {
    platform::ConvertScreen(platform::Video(), pixels.data(), platform::ScreenWidth * 4);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(ConvertFullScreen)->Unit(benchmark::kMicrosecond);

// A keyboard poll and a clock read in turn never sleep: each follows a poll of the other
// kind.
void PollWithNothingNew(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(machine->KeyAvailable());
    benchmark::DoNotOptimize(machine->TickCount());
  }
}
BENCHMARK(PollWithNothingNew)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const window_test::XServer server(1600, 1200);
  setenv("DISPLAY", server.Display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  auto window = std::make_unique<platform::WindowMachine>();
  if (!window->DetectDisplay() || !window->EnterGraphicsMode()) {
    std::fprintf(stderr, "no window could be opened\n");
    return 1;
  }
  machine = window.get();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window->LeaveGraphicsMode();
  return 0;
}
