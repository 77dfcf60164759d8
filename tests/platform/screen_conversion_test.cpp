/*
 * Converts the shared video memory into 32-bit pixels and checks colours at chosen places. Each
 * test resets the video, draws entries straight into its rows, and calls Convert, which returns a
 * fresh buffer prefilled with Padding. The buffer's rows are wider than the screen, so a wrong row
 * length or a write past column 639 shows up.
 */
#include "platform/screen_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/video_memory.h"

namespace {

using platform::ScreenHeight;
using platform::ScreenWidth;

// Rows wider than the screen, as a texture may have them; the padding must stay as it was.
constexpr int PaddedWidth = ScreenWidth + 16;
constexpr std::uint32_t Padding = 0x12345678;

std::vector<std::uint32_t> Convert() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(PaddedWidth * ScreenHeight), Padding);
  // The row length is passed in bytes: 656 pixels of 4 bytes, or 2624.
  platform::ConvertScreen(platform::Video(), pixels.data(), PaddedWidth * 4);
  return pixels;
}

std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y * PaddedWidth + x)];
}

TEST(ScreenConversion, ShowsEachPixelsEntryThroughTheDac) {
  platform::ResetVideo();
  platform::VideoMemory& video = platform::Video();
  video.Row(0)[0] = 1;
  video.Row(479)[639] = 14;
  video.Row(240)[320] = 6;
  const std::vector<std::uint32_t> pixels = Convert();
  EXPECT_EQ(At(pixels, 0, 0), 0xFF0000AAU);
  EXPECT_EQ(At(pixels, 639, 479), 0xFFFFFF55U);
  EXPECT_EQ(At(pixels, 320, 240), 0xFFAA5500U) << "entry 6 shows register 20, brown";
  EXPECT_EQ(At(pixels, 1, 0), 0xFF000000U);
  EXPECT_EQ(At(pixels, ScreenWidth, 0), Padding);
  EXPECT_EQ(At(pixels, PaddedWidth - 1, 479), Padding);
}

TEST(ScreenConversion, ARegisterChangeShowsOnWhatIsAlreadyDrawn) {
  platform::ResetVideo();
  platform::VideoMemory& video = platform::Video();
  for (int x = 0; x < ScreenWidth; ++x) {
    video.Row(100)[x] = 5;
  }
  // Registers hold levels from 0 to 63, scaled to 0 to 255 and rounded: 63 gives 0xFF, 51 gives
  // 206 (0xCE) and 33 gives 134 (0x86).
  video.colourRegisters[video.paletteEntries[5]] = {63, 51, 33};
  const std::vector<std::uint32_t> pixels = Convert();
  EXPECT_EQ(At(pixels, 0, 100), 0xFFFFCE86U);
  EXPECT_EQ(At(pixels, 639, 100), 0xFFFFCE86U);
  video.paletteEntries[5] = 0;
  EXPECT_EQ(At(Convert(), 300, 100), 0xFF000000U) << "the entry now shows register 0";
}

}  // namespace
