#include "pictures/sprite.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "graphics/graph.h"
#include "pictures/image_block.h"
#include "pictures/picture_set.h"
#include "support/graphics_fixture.h"

namespace {

using pictures::DrawSprite;

// One pixel of every colour 0-15, in the legend's letters and with the colours the
// legend has no letter for (1, 8, 13, 14) left out: 0 2 3 4 5 6 7 9 10 11 12 15.
constexpr std::string_view AllColoursArt = R"art(
kgtrsb.leopw
)art";
constexpr std::array<std::uint8_t, 12> AllColours = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 15};
constexpr std::string_view Width16Art = R"art(
rrrrrrrrrrrrrrrr
r.............sr
)art";
constexpr std::string_view Width17Art = R"art(
rrrrrrrrrrrrrrrrr
r..............sr
)art";
constexpr std::string_view BlobArt = R"art(
.rr.
rrrr
.rr.
)art";

class SpriteTest : public support::GraphicsTest {
 protected:
  SpriteTest() { pictures::InitSpriteDrawer(); }

  // Every pixel of the box gets a colour that differs from its left neighbour's and
  // from the test picture's colour there.
  static void PaintBackground(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        platform::Video().Row(y)[x] = static_cast<std::uint8_t>(x % 2 == 0 ? 1 : 14);
      }
    }
  }

  static std::vector<std::uint8_t> Screen() {
    return {platform::Video().pixels.begin(), platform::Video().pixels.end()};
  }
};

TEST_F(SpriteTest, TheKeyChoosesTheTransparentColour) {
  const std::vector<std::pair<std::int16_t, std::set<int>>> table = {{-3, {}},   {0, {}},    {7, {7}},  {2, {2}},
                                                                     {15, {15}}, {23, {15}}, {16, {8}}, {20, {12}}};
  for (const auto& [key, transparent] : table) {
    PaintBackground(100, 100, 12, 1);
    DrawSprite(key, 100, 100, pictures::ImageBlockOf<AllColoursArt>.data());
    for (std::size_t i = 0; i < AllColours.size(); ++i) {
      const int x = 100 + static_cast<int>(i);
      const int expected = transparent.contains(AllColours[i]) ? (x % 2 == 0 ? 1 : 14) : AllColours[i];
      EXPECT_EQ(At(x, 100), expected) << "key " << key << ", colour " << int{AllColours[i]};
    }
  }
}

TEST_F(SpriteTest, DrawsExactlyItsWidthFor8kAnd8kPlus1) {
  for (const auto& [picture, width] : {std::pair{pictures::ImageBlockOf<Width16Art>.data(), 16},
                                       std::pair{pictures::ImageBlockOf<Width17Art>.data(), 17}}) {
    platform::ResetVideo();
    PaintBackground(48, 20, 30, 2);
    DrawSprite(7, 50, 20, picture);
    const auto background = [](int x) { return x % 2 == 0 ? 1 : 14; };
    EXPECT_EQ(At(49, 20), background(49)) << width;
    EXPECT_EQ(At(50, 20), 4) << width;
    EXPECT_EQ(At(50 + width - 1, 21), 4) << width;
    EXPECT_EQ(At(50 + width - 2, 21), 5) << width;
    EXPECT_EQ(At(50 + width - 3, 21), background(50 + width - 3)) << width << ": transparent";
    EXPECT_EQ(At(50 + width, 20), background(50 + width)) << width << ": nothing past the picture";
  }
}

TEST_F(SpriteTest, NoPictureDrawsAndPutsBackNothing) {
  PaintBackground(0, 0, 40, 40);
  pictures::MovingSprite = true;
  DrawSprite(7, 10, 10, pictures::ImageBlockOf<BlobArt>.data());
  const std::vector<std::uint8_t> before = Screen();
  DrawSprite(7, 20, 20, nullptr);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(pictures::SavedX, 10);
  EXPECT_EQ(pictures::SavedY, 10);
}

TEST_F(SpriteTest, WithoutMovingSpriteEarlierPicturesShowThroughTheTransparentPixels) {
  DrawSprite(7, 10, 10, pictures::ImageBlockOf<Width16Art>.data());
  DrawSprite(7, 10, 10, pictures::ImageBlockOf<BlobArt>.data());
  EXPECT_EQ(At(10, 10), 4) << "the first picture's corner, under the blob's transparent corner";
  EXPECT_EQ(At(10, 11), 4);
}

// The screen as it would be with one picture merged at (x, y) onto `background`.
std::vector<std::uint8_t> WithOnePicture(const std::vector<std::uint8_t>& background, int x, int y,
                                         const std::uint8_t* picture) {
  std::copy(background.begin(), background.end(), platform::Video().pixels.begin());
  pictures::MovingSprite = false;
  DrawSprite(7, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
  return {platform::Video().pixels.begin(), platform::Video().pixels.end()};
}

TEST_F(SpriteTest, MovingSpriteErasesThePreviousPictureCompletely) {
  PaintBackground(0, 0, 200, 100);
  const std::vector<std::uint8_t> background = Screen();
  pictures::MovingSprite = true;
  DrawSprite(7, 100, 50, pictures::ImageBlockOf<BlobArt>.data());
  DrawSprite(7, 101, 51, pictures::ImageBlockOf<BlobArt>.data());
  const std::vector<std::uint8_t> moved = Screen();
  EXPECT_EQ(moved, WithOnePicture(background, 101, 51, pictures::ImageBlockOf<BlobArt>.data()));
}

TEST_F(SpriteTest, TheLandingBirdsThirtyFiveMovesLeaveOneBird) {
  PaintBackground(0, 0, 200, 100);
  const std::vector<std::uint8_t> background = Screen();
  pictures::MovingSprite = true;
  int x = 112;
  int y = 10;
  for (int frame = 0; frame < 35; ++frame, x -= 2, ++y) {
    DrawSprite(7, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), pictures::BirdPicture.data());
  }
  const std::vector<std::uint8_t> landed = Screen();
  EXPECT_EQ(landed, WithOnePicture(background, 44, 44, pictures::BirdPicture.data()));
}

}  // namespace
