// The drawing library's hot paths and the sprite drawer, next to a colour-keyed SDL blit
// of the same picture. Run: build/default/bench/drawing_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "graphics/graph.h"
#include "graphics/stroked_font.h"
#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"
#include "pictures/sprite.h"
#include "platform/test/test_machine.h"
#include "support/graphics_fixture.h"
#include "support/machine_scope.h"

namespace {

// Graphics open on the test machine for the whole run.
struct OpenScreen {
  platform::TestMachine machine;
  support::MachineScope scope{machine};
  OpenScreen() { support::OpenGraphics(); }
};

OpenScreen& Screen() {
  static OpenScreen screen;
  return screen;
}

void GetAndPutImage(benchmark::State& state) {
  Screen();
  std::vector<std::uint8_t> block(graphics::ImageSize(0, 0, 74, 207));
  for (auto _ : state) {
    graphics::GetImage(2, 86, 76, 293, block.data());
    graphics::PutImage(2, 86, block.data(), graphics::CopyPut);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(GetAndPutImage);

void QuestionAreaBar(benchmark::State& state) {
  Screen();
  graphics::SetViewPort(100, 100, 630, 450, graphics::ClipOff);
  graphics::SetFillStyle(graphics::SolidFill, 12);
  for (auto _ : state) {
    graphics::Bar(0, 0, 530, 350);
    benchmark::ClobberMemory();
  }
  graphics::SetViewPort(0, 0, 639, 479, graphics::ClipOn);
}
BENCHMARK(QuestionAreaBar);

const std::string FortyCharacters = "Een lieve fee met blauwe haren,die me h";

void BitmapText(benchmark::State& state) {
  Screen();
  graphics::SetTextStyle(graphics::DefaultFont, graphics::HorizontalDirection, 1);
  for (auto _ : state) {
    graphics::OutTextXY(20, 459, FortyCharacters);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BitmapText);

void StrokedText(benchmark::State& state) {
  Screen();
  graphics::SetTextStyle(graphics::RegisterFont(graphics::BuiltInStrokedFont()), graphics::HorizontalDirection, 1);
  for (auto _ : state) {
    graphics::OutTextXY(60, 100, FortyCharacters);
    benchmark::ClobberMemory();
  }
  graphics::SetTextStyle(graphics::DefaultFont, graphics::HorizontalDirection, 1);
}
BENCHMARK(StrokedText);

void DrawBodySprite(benchmark::State& state) {
  Screen();
  for (auto _ : state) {
    pictures::DrawSprite(7, 2, 86, pictures::BodyPicture.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DrawBodySprite);

// The same picture as an 8-bit surface with colour 7 as its key, blitted onto an 8-bit
// screen surface at the same place.
void SdlColourKeyBlit(benchmark::State& state) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* body = SDL_CreateRGBSurfaceWithFormat(0, 75, 208, 8, SDL_PIXELFORMAT_INDEX8);
  const pictures::PictureReader picture{pictures::BodyPicture};
  for (int y = 0; y < 208; ++y) {
    auto* row = static_cast<std::uint8_t*>(body->pixels) + y * body->pitch;
    for (int x = 0; x < 75; ++x) {
      row[x] = static_cast<std::uint8_t>(picture.At(x, y));
    }
  }
  SDL_SetColorKey(body, SDL_TRUE, 7);
  SDL_Rect at{2, 86, 75, 208};
  for (auto _ : state) {
    SDL_Rect target = at;
    SDL_BlitSurface(body, nullptr, screen, &target);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(body);
  SDL_FreeSurface(screen);
}
BENCHMARK(SdlColourKeyBlit);

// Prints the usual table, then how the sprite drawer compares with the SDL blit.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }

  void PrintRatio() const {
    const auto sprite = nanoseconds_.find("DrawBodySprite");
    const auto blit = nanoseconds_.find("SdlColourKeyBlit");
    if (sprite != nanoseconds_.end() && blit != nanoseconds_.end()) {
      std::printf("DrawSprite / colour-keyed SDL blit: %.2f (goal: at most 1.00)\n", sprite->second / blit->second);
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
