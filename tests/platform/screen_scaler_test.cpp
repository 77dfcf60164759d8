#include "platform/screen_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/video_memory.h"

namespace {

using platform::ScreenBox;
using platform::ScreenScaler;

constexpr std::uint32_t Untouched = 0x12345678;

// A picture of `width` x `height` pixels with rows padded as a window's may be.
struct Picture {
  Picture(int width, int height) : pitch(width + 16) {
    pixels.assign(static_cast<std::size_t>(pitch * height), Untouched);
    scaler.Place(width, height);
  }
  ScreenBox Draw(const ScreenBox& changed) {
    return scaler.Draw(platform::Video(), changed, platform::PresentedPalette(platform::Video()), pixels.data(), pitch);
  }
  [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * pitch + x)]; }

  int pitch;
  std::vector<std::uint32_t> pixels;
  ScreenScaler scaler;
};

TEST(ScreenScaler, ShowsEachPixelsEntryThroughTheDac) {
  platform::ResetVideo();
  platform::VideoMemory& video = platform::Video();
  video.Row(0)[0] = 1;
  video.Row(479)[639] = 14;
  video.Row(240)[320] = 6;
  Picture picture(640, 480);
  EXPECT_EQ(picture.Draw(platform::WholeScreen), platform::WholeScreen);
  EXPECT_EQ(picture.At(0, 0), 0xFF0000AAU);
  EXPECT_EQ(picture.At(639, 479), 0xFFFFFF55U);
  EXPECT_EQ(picture.At(320, 240), 0xFFAA5500U) << "entry 6 shows register 20, brown";
  EXPECT_EQ(picture.At(1, 0), 0xFF000000U);
  EXPECT_EQ(picture.At(640, 0), Untouched) << "the rows' padding";
}

TEST(ScreenScaler, ARegisterChangeShowsOnWhatIsAlreadyDrawn) {
  platform::ResetVideo();
  platform::VideoMemory& video = platform::Video();
  std::fill_n(video.Row(100), platform::ScreenWidth, 5);
  video.colourRegisters[video.paletteEntries[5]] = {63, 51, 33};
  Picture picture(640, 480);
  picture.Draw(platform::WholeScreen);
  EXPECT_EQ(picture.At(0, 100), 0xFFFFCE86U);
  EXPECT_EQ(picture.At(639, 100), 0xFFFFCE86U);
  video.paletteEntries[5] = 0;
  picture.Draw(platform::WholeScreen);
  EXPECT_EQ(picture.At(300, 100), 0xFF000000U) << "the entry now shows register 0";
}

TEST(ScreenScaler, DrawsWholeSquarePixelsCentredAndLeavesTheBorder) {
  platform::ResetVideo();
  platform::Video().Row(0)[0] = 15;
  platform::Video().Row(479)[639] = 12;
  // Scale 2 fits a 1400 x 1000 picture: the screen takes 1280 x 960 at (60, 20).
  Picture picture(1400, 1000);
  EXPECT_EQ(picture.scaler.Where().left, 60);
  EXPECT_EQ(picture.scaler.Where().top, 20);
  EXPECT_EQ(picture.Draw(platform::WholeScreen), (ScreenBox{60, 20, 1339, 979}));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{60, 20}, {61, 20}, {60, 21}, {61, 21}}) {
    EXPECT_EQ(picture.At(x, y), 0xFFFFFFFFU) << x << "," << y;
  }
  EXPECT_EQ(picture.At(62, 20), 0xFF000000U);
  EXPECT_EQ(picture.At(1338, 978), 0xFFFF5555U);
  EXPECT_EQ(picture.At(1339, 979), 0xFFFF5555U);
  EXPECT_EQ(picture.At(59, 500), Untouched);
  EXPECT_EQ(picture.At(1340, 500), Untouched);
  EXPECT_EQ(picture.At(700, 19), Untouched);
  EXPECT_EQ(picture.At(700, 980), Untouched);
}

TEST(ScreenScaler, DrawsOnlyTheChangedBox) {
  platform::ResetVideo();
  Picture picture(1280, 960);
  const ScreenBox box{122, 176, 135, 189};
  EXPECT_EQ(picture.Draw(box), (ScreenBox{244, 352, 271, 379}));
  EXPECT_EQ(picture.At(244, 352), 0xFF000000U);
  EXPECT_EQ(picture.At(271, 379), 0xFF000000U);
  EXPECT_EQ(picture.At(243, 352), Untouched);
  EXPECT_EQ(picture.At(272, 379), Untouched);
  EXPECT_EQ(picture.At(244, 380), Untouched);
  EXPECT_TRUE(picture.Draw(ScreenBox{}).Empty());
}

TEST(ScreenScaler, ACutPictureDrawsWhatFits) {
  platform::ResetVideo();
  Picture picture(600, 400);
  EXPECT_EQ(picture.Draw(platform::WholeScreen), (ScreenBox{0, 0, 599, 399}));
}

TEST(ScreenScaler, PicturePixelsMapToTheScreenPixelTheyShow) {
  Picture picture(1400, 1000);
  for (const auto& [pictureX, screenX] :
       std::vector<std::pair<int, int>>{{60, 0}, {61, 0}, {62, 1}, {316, 128}, {1339, 639}, {0, 0}, {1399, 639}}) {
    EXPECT_EQ(picture.scaler.ScreenX(pictureX), screenX) << pictureX;
  }
  for (const auto& [pictureY, screenY] :
       std::vector<std::pair<int, int>>{{20, 0}, {21, 0}, {22, 1}, {979, 479}, {0, 0}, {999, 479}}) {
    EXPECT_EQ(picture.scaler.ScreenY(pictureY), screenY) << pictureY;
  }
}

}  // namespace
