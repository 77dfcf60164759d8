// The drawing library's hot paths, and the sprite drawer against a colour-keyed SDL blit
// of the same picture in interleaved pairs. Run: build/default/bench/drawing_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/graph.h"
#include "graphics/stroked_font.h"
#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"
#include "pictures/sprite.h"
#include "platform/machine.h"
#include "platform/test/test_machine.h"
#include "platform/video_memory.h"
#include "support/graphics_fixture.h"

namespace {

// Graphics open on the test machine for the whole run.
struct OpenScreen {
  platform::TestMachine machine;
  platform::MachineScope scope{machine};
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

// The body as an 8-bit surface with colour 7 as its key, blitted onto the video memory
// itself, so that both sides write the same bytes.
class BodyBlit {
 public:
  BodyBlit()
      : screen_(SDL_CreateRGBSurfaceWithFormatFrom(platform::Video().pixels.data(), platform::ScreenWidth,
                                                   platform::ScreenHeight, 8, platform::ScreenWidth,
                                                   SDL_PIXELFORMAT_INDEX8)),
        body_(SDL_CreateRGBSurfaceWithFormat(0, 75, 208, 8, SDL_PIXELFORMAT_INDEX8)) {
    const pictures::PictureReader picture{pictures::BodyPicture};
    for (int y = 0; y < picture.Height(); ++y) {
      auto* row = static_cast<std::uint8_t*>(body_->pixels) + y * body_->pitch;
      for (int x = 0; x < picture.Width(); ++x) {
        row[x] = static_cast<std::uint8_t>(picture.At(x, y));
      }
    }
    SDL_SetColorKey(body_, SDL_TRUE, 7);
  }
  ~BodyBlit() {
    SDL_FreeSurface(body_);
    SDL_FreeSurface(screen_);
  }
  BodyBlit(const BodyBlit&) = delete;
  BodyBlit& operator=(const BodyBlit&) = delete;

  void Draw() {
    SDL_Rect target{2, 86, 75, 208};
    SDL_BlitSurface(body_, nullptr, screen_, &target);
  }

 private:
  SDL_Surface* screen_;
  SDL_Surface* body_;
};

// Nanoseconds per call over `calls` calls of `draw`.
template <typename Draw>
double NanosecondsPerCall(Draw&& draw, int calls) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) {
    draw();
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / calls;
}

// The value below which `share` of the sorted values lie.
double Quantile(const std::vector<double>& sorted, double share) {
  return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5)];
}

// DrawSprite against the blit in interleaved pairs, each side a short batch, the side
// that goes first alternating: drift of the machine's speed then moves both sides of a
// pair alike and drops out of its ratio.
void CompareSpriteWithBlit() {
  Screen();
  BodyBlit blit;
  const auto sprite = [] { pictures::DrawSprite(7, 2, 86, pictures::BodyPicture.data()); };
  const auto sdl = [&blit] { blit.Draw(); };
  constexpr int Pairs = 301;
  constexpr int CallsPerBatch = 100;
  // Caches and the clock's speed settle before anything counts.
  for (int i = 0; i < 20; ++i) {
    NanosecondsPerCall(sprite, CallsPerBatch);
    NanosecondsPerCall(sdl, CallsPerBatch);
  }
  std::vector<double> ratios;
  std::vector<double> spriteTimes;
  std::vector<double> blitTimes;
  for (int pair = 0; pair < Pairs; ++pair) {
    double spriteTime = 0;
    double blitTime = 0;
    if (pair % 2 == 0) {
      spriteTime = NanosecondsPerCall(sprite, CallsPerBatch);
      blitTime = NanosecondsPerCall(sdl, CallsPerBatch);
    } else {
      blitTime = NanosecondsPerCall(sdl, CallsPerBatch);
      spriteTime = NanosecondsPerCall(sprite, CallsPerBatch);
    }
    ratios.push_back(spriteTime / blitTime);
    spriteTimes.push_back(spriteTime);
    blitTimes.push_back(blitTime);
  }
  std::ranges::sort(ratios);
  std::ranges::sort(spriteTimes);
  std::ranges::sort(blitTimes);
  std::printf(
      "\nDrawSprite(7, 2, 86, BodyPicture) against a colour-keyed 8-bit SDL blit, %d interleaved pairs of %d calls:\n",
      Pairs, CallsPerBatch);
  std::printf("  ratio        median %.3f, quartiles %.3f-%.3f, range %.3f-%.3f (goal: at most 0.80)\n",
              Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75), ratios.front(), ratios.back());
  std::printf("  DrawSprite   median %.2f us a call, quartiles %.2f-%.2f\n", Quantile(spriteTimes, 0.5) / 1000,
              Quantile(spriteTimes, 0.25) / 1000, Quantile(spriteTimes, 0.75) / 1000);
  std::printf("  SDL blit     median %.2f us a call, quartiles %.2f-%.2f\n", Quantile(blitTimes, 0.5) / 1000,
              Quantile(blitTimes, 0.25) / 1000, Quantile(blitTimes, 0.75) / 1000);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  CompareSpriteWithBlit();
  benchmark::Shutdown();
  return 0;
}
