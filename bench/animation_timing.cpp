// How long the head turn, one plain nose growth and the landing bird take in the real
// window (under a private X server), in ticks and milliseconds. Run:
//   build/default/bench/animation_timing
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "graphics/graph.h"
#include "pictures/animations.h"
#include "pictures/picture_set.h"
#include "pictures/sprite.h"
#include "platform/pc.h"
#include "platform/window/window_backend.h"
#include "window_harness.h"

namespace {

struct Timing {
  std::uint32_t ticks;
  double milliseconds;
};

template <typename Animation>
Timing Measure(Animation animation) {
  // The count starts again from zero each day, which the last line of this function allows for.
  const std::uint32_t startTick = platform::TickCount();
  const auto start = std::chrono::steady_clock::now();
  animation();
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  // Adding a whole day before subtracting keeps the unsigned difference from going below zero when
  // midnight falls inside the animation: a start 5 ticks before the day's end and an end at tick 6
  // give 6 + 5 = 11.
  return {(platform::TickCount() + platform::TicksPerDay - startTick) % platform::TicksPerDay, elapsed.count()};
}

void Report(const char* name, const Timing& timing, const char* expected) {
  std::printf("%-18s %4u ticks %8.1f ms   (expected %s ticks)\n", name, timing.ticks, timing.milliseconds, expected);
}

}  // namespace

int main() {
  const window_test::XServer server(1024, 768);
  setenv("DISPLAY", server.Display().c_str(), 1);
  platform::Pc machine{std::make_unique<platform::WindowBackend>()};
  const platform::MachineScope installed(machine);
  graphics::InitGraphicsLibrary();
  graphics::RegisterDriver(graphics::BuiltInVgaDriver());
  std::int16_t driver = graphics::DetectDriver;
  std::int16_t mode = 0;
  graphics::InitGraph(driver, mode, "--");
  if (driver != graphics::VgaDriver) {
    std::fprintf(stderr, "no window could be opened\n");
    return 1;
  }
  for (int round = 1; round <= 3; ++round) {
    pictures::InitSpriteDrawer();
    pictures::InitAnimations();
    graphics::SetViewPort(0, 0, 639, 479, graphics::ClipOn);
    graphics::SetFillStyle(graphics::SolidFill, 9);
    graphics::Bar(0, 0, 639, 479);
    pictures::DrawSprite(7, 2, 86, pictures::BodyPicture.data());
    pictures::DrawSprite(7, 5, 10, pictures::HeadFrame0.data());
    pictures::CurrentQuestion = 1;
    std::printf("round %d\n", round);
    Report("head turn", Measure(pictures::TurnHead), "11-12");
    Report("plain nose piece", Measure(pictures::GrowNose), "21-22");
    Report("bird landing", Measure(pictures::BirdLands), "69-70");
  }
  graphics::CloseGraph();
  return 0;
}
