// What presenting costs in the real window, under a private X server whose desktop
// shows the screen at scale 2 (1280x960): a fully changed screen, one answer box turned
// green and the scaler's own part of a full present, in whole pixels, filling and shrunk.
// Run:
//   build/default/bench/window_present_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/pc.h"
#include "platform/scaler/screen_scaler.h"
#include "platform/video_memory.h"
#include "platform/window/window_backend.h"
#include "window_harness.h"

namespace {

platform::Pc* machine = nullptr;

void FillScreen(std::uint8_t shift) {
  platform::VideoMemory& video = machine->Video();
  for (int y = 0; y < platform::ScreenHeight; ++y) {
    std::uint8_t* row = video.Row(y);
    for (int x = 0; x < platform::ScreenWidth; ++x) {
      row[x] = static_cast<std::uint8_t>((x / 8 + y / 8 + shift) & 15);
    }
  }
  video.MarkChanged(platform::WholeScreen);
}

// The first answer box, 14 x 14 pixels, in another colour.
void ColourBox(std::uint8_t colour) {
  platform::VideoMemory& video = machine->Video();
  for (int y = 176; y <= 189; ++y) {
    std::fill_n(video.Row(y) + 122, 14, colour);
  }
  video.MarkChanged({122, 176, 135, 189});
}

template <typename Change>
void PresentAfter(benchmark::State& state, Change change) {
  std::uint8_t shift = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Past the once-a-refresh limit, so the poll presents.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    change(++shift);
    state.ResumeTiming();
    machine->KeyAvailable();
  }
}

void PresentChangedScreen(benchmark::State& state) { PresentAfter(state, FillScreen); }
BENCHMARK(PresentChangedScreen)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PresentOneBox(benchmark::State& state) {
  PresentAfter(state, [](std::uint8_t shift) { ColourBox(static_cast<std::uint8_t>(2 + (shift & 1) * 10)); });
}
BENCHMARK(PresentOneBox)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The scaler's own part of a full present: whole pixels at scale 2, filling a 1366 x 768
// screen in its shape (scale 1.6, edges mixed), and shrunk into windows smaller than the
// screen (each picture pixel the mean of those it covers).
void ScaleFullScreen(benchmark::State& state) {
  FillScreen(1);
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const auto fit = static_cast<platform::ScreenFit>(state.range(2));
  platform::ScreenScaler scaler;
  scaler.Place(width, height, fit);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::array<std::uint32_t, 16> colours = platform::PresentedPalette(machine->Video());
  for (auto _ : state) {
    scaler.Draw(machine->Video(), platform::WholeScreen, colours, pixels.data(), width);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(ScaleFullScreen)
    ->Args({1280, 960, static_cast<int>(platform::ScreenFit::WholePixels)})
    ->Args({1366, 768, static_cast<int>(platform::ScreenFit::Aspect)})
    ->Args({639, 479, static_cast<int>(platform::ScreenFit::Aspect)})
    ->Args({200, 150, static_cast<int>(platform::ScreenFit::Aspect)})
    ->ArgNames({"width", "height", "fit"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const window_test::XServer server(1600, 1200);
  setenv("DISPLAY", server.Display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  auto window = std::make_unique<platform::Pc>(std::make_unique<platform::WindowBackend>());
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
