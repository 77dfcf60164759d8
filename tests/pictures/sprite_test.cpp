/*
 * Checks DrawSprite by comparing the screen's pixels after drawing, first with hand-worked cases
 * and then with a slow pixel-by-pixel model. The drawer's state is global: the MovingSprite switch
 * and the box saved under the last picture outlive a call, so the fixture initialises the drawer
 * before each test. A typical test paints a background, draws, and copies the screen before
 * anything else draws on it. The last two tests feed the same calls to DrawSprite and to the model
 * and compare the whole screens.
 */
#include "pictures/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graph.h"
#include "pictures/image_block.h"
#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"
#include "support/game_facts.h"
#include "support/graphics_fixture.h"
#include "support/noise.h"

namespace {

using pictures::DrawSprite;

// One pixel of every colour 0-15, in the legend's letters and with the colours the
// legend has no letter for (1, 8, 13, 14) left out: 0 2 3 4 5 6 7 9 10 11 12 15.
constexpr std::string_view AllColoursArt = R"art(
kgtrsb.leopw
)art";
// Entry i is the colour of column i of the art above, so the two have to be changed together.
constexpr std::array<std::uint8_t, 12> AllColours = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 15};
// In both width pictures the second row ends in a transparent pixel, a 5 and a 4, so a picture cut
// short or shifted by one pixel shows at its right end.
constexpr std::string_view Width16Art = R"art(
rrrrrrrrrrrrrrrr
r.............sr
)art";
constexpr std::string_view Width17Art = R"art(
rrrrrrrrrrrrrrrrr
r..............sr
)art";
// The corners are transparent while the middle row reaches both sides, so one small picture tests
// both drawing and showing through.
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
    // Writes straight to the video rows in screen coordinates, without clipping, so the box must
    // lie wholly on the screen.
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        // Colours 1 and 14 have no letter in the legend, so art drawn from letters cannot be
        // mistaken for background.
        platform::Video().Row(y)[x] = static_cast<std::uint8_t>(x % 2 == 0 ? 1 : 14);
      }
    }
  }

  // Returns a copy, which later drawing leaves unchanged.
  static std::vector<std::uint8_t> Screen() {
    return {platform::Video().pixels.begin(), platform::Video().pixels.end()};
  }
};

TEST_F(SpriteTest, TheKeyChoosesTheTransparentColour) {
  // Keys of 0 or less make nothing transparent, 1 to 7 name their own colour, and from 8 up the
  // low three bits are kept with 8 added: 23 gives 7 + 8 = 15 and 20 gives 4 + 8 = 12. Key 16
  // gives 8, which the art lacks, so every pixel is drawn.
  const std::vector<std::pair<std::int16_t, std::set<int>>> table = {{-3, {}},   {0, {}},    {7, {7}},  {2, {2}},
                                                                     {15, {15}}, {23, {15}}, {16, {8}}, {20, {12}}};
  for (const auto& [key, transparent] : table) {
    // Repainted for each key, or transparent pixels would show the colours of the previous round.
    PaintBackground(100, 100, 12, 1);
    DrawSprite(key, 100, 100, pictures::ImageBlockOf<AllColoursArt>.data());
    for (std::size_t i = 0; i < AllColours.size(); ++i) {
      const int x = 100 + static_cast<int>(i);
      // With key 2, for example, column 1 holds colour 2 and must keep the background at x 101,
      // which is 14 because x is odd.
      const int expected = transparent.contains(AllColours[i]) ? (x % 2 == 0 ? 1 : 14) : AllColours[i];
      EXPECT_EQ(At(x, 100), expected) << "key " << key << ", colour " << int{AllColours[i]};
    }
  }
}

TEST_F(SpriteTest, DrawsExactlyItsWidthFor8kAnd8kPlus1) {
  for (const auto& [picture, width] : {std::pair{pictures::ImageBlockOf<Width16Art>.data(), 16},
                                       std::pair{pictures::ImageBlockOf<Width17Art>.data(), 17}}) {
    // Clears the previous width's picture, so that each pass sees only its own pixels.
    platform::ResetVideo(platform::Video());
    PaintBackground(48, 20, 30, 2);
    DrawSprite(7, 50, 20, picture);
    // Must follow the same rule as PaintBackground.
    const auto background = [](int x) { return x % 2 == 0 ? 1 : 14; };
    EXPECT_EQ(At(49, 20), background(49)) << width;
    EXPECT_EQ(At(50, 20), 4) << width;
    // For width 17 the right end is x 66: there 4 is expected, at 65 a 5, at 64 the background 1,
    // and at 67, past the picture, the background 14.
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
  // Taken with the blob on the screen, so the comparison also shows that a null picture does not
  // erase the previous one in moving mode.
  const std::vector<std::uint8_t> before = Screen();
  DrawSprite(7, 20, 20, nullptr);
  EXPECT_EQ(Screen(), before);
  // The saved position still belongs to the blob, not to the (20, 20) of the null call.
  EXPECT_EQ(pictures::SavedX, 10);
  EXPECT_EQ(pictures::SavedY, 10);
}

TEST_F(SpriteTest, WithoutMovingSpriteEarlierPicturesShowThroughTheTransparentPixels) {
  // MovingSprite is not set here; the test relies on its being off after the fixture's set-up.
  DrawSprite(7, 10, 10, pictures::ImageBlockOf<Width16Art>.data());
  DrawSprite(7, 10, 10, pictures::ImageBlockOf<BlobArt>.data());
  // The blob's own corner is transparent, so a 4 here can only come from the first picture.
  EXPECT_EQ(At(10, 10), 4) << "the first picture's corner, under the blob's transparent corner";
  EXPECT_EQ(At(10, 11), 4);
}

// The screen as it would be with one picture merged at (x, y) onto `background`.
std::vector<std::uint8_t> WithOnePicture(const std::vector<std::uint8_t>& background, int x, int y,
                                         const std::uint8_t* picture) {
  // Overwrites the live screen, so a caller must have copied the result it wants to compare
  // beforehand.
  std::copy(background.begin(), background.end(), platform::Video().pixels.begin());
  // Switched off so that the box saved by the caller's last move is not put back onto the fresh
  // background. It stays off afterwards.
  pictures::MovingSprite = false;
  DrawSprite(7, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
  return {platform::Video().pixels.begin(), platform::Video().pixels.end()};
}

TEST_F(SpriteTest, MovingSpriteErasesThePreviousPictureCompletely) {
  PaintBackground(0, 0, 200, 100);
  const std::vector<std::uint8_t> background = Screen();
  pictures::MovingSprite = true;
  DrawSprite(7, 100, 50, pictures::ImageBlockOf<BlobArt>.data());
  // One pixel right and down makes the boxes overlap, so the old picture has to be erased before
  // the new one is drawn, or part of the new one would be lost.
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
  // The last of the 35 frames is number 34: x is 112 - 2 * 34 = 44 and y is 10 + 34 = 44, the
  // place used for the comparison. Successive birds overlap, so a save made before the old bird
  // was erased would carry parts of it along the path.
  for (int frame = 0; frame < 35; ++frame, x -= 2, ++y) {
    DrawSprite(7, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), pictures::BirdPicture.data());
  }
  const std::vector<std::uint8_t> landed = Screen();
  EXPECT_EQ(landed, WithOnePicture(background, 44, 44, pictures::BirdPicture.data()));
}

// DrawSprite pixel by pixel, as its callers see it: the picture's colour where it is not
// the key's, the screen's where it is, nothing at all for a box that crosses the
// screen's left, top or right edge, and the rows below the bottom edge cut off. In
// moving-sprite mode the box under the previous picture comes back first, by the same
// rules, and the box under the new one is saved, as 0 where it lies off the screen.
class SpriteModel {
 public:
  // Works on its own copy of the pixels and leaves the video memory alone, so it can run before or
  // after DrawSprite.
  explicit SpriteModel(std::vector<std::uint8_t> screen) : screen_(std::move(screen)) {}

  // Takes screen coordinates and knows nothing of viewports; the caller adds any origin.
  void Draw(int key, int x, int y, const pictures::PictureReader& picture, bool moving) {
    const Box box{x, y, picture.Width(), picture.Height(), {}};
    if (moving) {
      // The first moving draw has nothing to put back.
      if (saved_) {
        Put(*saved_,
            [this](int bx, int by) { return saved_->pixels[static_cast<std::size_t>(by * saved_->width + bx)]; });
      }
      // Saved after the old box is put back and before the new picture is written, so it holds
      // plain background. It is saved even when the picture itself will not be drawn for crossing
      // an edge.
      saved_ = Saved(box);
    }
    // -1 equals no colour, so keys of 0 or less leave every pixel opaque. Key 7 stays 7, while 16
    // becomes 8 and 32767 becomes 15.
    const int transparent = key <= 0 ? -1 : (key >= 8 ? 8 : 0) | (key & 7);
    Put(box, [&](int bx, int by) {
      const int colour = picture.At(bx, by);
      return colour == transparent ? -1 : colour;
    });
  }

  [[nodiscard]] const std::vector<std::uint8_t>& Screen() const { return screen_; }

 private:
  struct Box {
    int x, y, width, height;
    // Row by row, width entries to a row. Empty for a box that is only drawn; filled by Saved for
    // one to be put back.
    std::vector<int> pixels;
  };

  // Writes the colour `colourAt` gives for each pixel of the box, -1 leaving it.
  template <typename ColourAt>
  void Put(const Box& box, ColourAt colourAt) {
    // A box that ends exactly at the right edge passes, and one pixel further drops it whole. A
    // saved box goes through the same test, so one that crossed the left edge is not put back
    // either.
    if (box.x < 0 || box.y < 0 || box.x + box.width > platform::ScreenWidth) {
      return;
    }
    // Stops at the bottom edge: a box starting on the last screen row writes just its first row.
    for (int by = 0; by < box.height && box.y + by < platform::ScreenHeight; ++by) {
      for (int bx = 0; bx < box.width; ++bx) {
        const int colour = colourAt(bx, by);
        // Colour 0 is written like the others, which matters for the zeros in a saved box.
        if (colour >= 0) {
          screen_[static_cast<std::size_t>((box.y + by) * platform::ScreenWidth + box.x + bx)] =
              static_cast<std::uint8_t>(colour);
        }
      }
    }
  }

  // Takes the box by value, with its pixels still empty, because the colours are appended.
  [[nodiscard]] Box Saved(Box box) const {
    for (int by = 0; by < box.height; ++by) {
      for (int bx = 0; bx < box.width; ++bx) {
        const int sx = box.x + bx;
        const int sy = box.y + by;
        const bool onScreen = sx >= 0 && sy >= 0 && sx < platform::ScreenWidth && sy < platform::ScreenHeight;
        // Pixels off the screen still take up an entry, so that by * width + bx finds the right
        // one when the box is put back.
        box.pixels.push_back(onScreen ? screen_[static_cast<std::size_t>(sy * platform::ScreenWidth + sx)] : 0);
      }
    }
    return box;
  }

  std::vector<std::uint8_t> screen_;
  // Empty until the first draw in moving mode.
  std::optional<Box> saved_;
};

struct NamedPicture {
  std::string name;
  // An owned copy, so pointers and spans into it hold for as long as the entry does.
  std::vector<std::uint8_t> block;
};

std::vector<NamedPicture> EveryPicture() {
  std::vector<NamedPicture> all;
  const auto add = [&all](std::string name, std::span<const std::uint8_t> block) {
    all.push_back({std::move(name), {block.begin(), block.end()}});
  };
  for (const support::NamedPicture& picture : support::Pictures) {
    add(std::string(picture.name), picture.block);
  }
  // The widths lie on and beside multiples of 8, where a row begins to need another byte, together
  // with the narrowest possible picture and one wider than BodyPicture's 75.
  for (const int width : {1, 7, 8, 9, 16, 17, 63, 64, 65, 80}) {
    all.push_back({"noise " + std::to_string(width), support::NoiseBlock(width, 13)});
  }
  return all;
}

// Every picture at the screen's edges and inside, at every alignment to a byte column,
// under every key, as the model says.
TEST_F(SpriteTest, EveryPictureKeyAndPlaceGivesTheModelsPixels) {
  // Key 7 is missing because the loop below tries it at every place. The ends of the 16-bit range
  // check that no key is out of bounds.
  const std::vector<std::int16_t> keys = {-32768, -1, 0,  1,  2,  3,  4,  5,  6,  8,    9,
                                          10,     11, 12, 13, 14, 15, 16, 23, 31, 32767};
  const std::vector<std::uint8_t> background = support::NoiseScreen();
  // Runs on across pictures, so a place does not meet the same key each time: with 24 places and
  // 21 keys, the first place gets key -32768 for the first picture and 1 for the second.
  std::size_t round = 0;
  for (const NamedPicture& entry : EveryPicture()) {
    const pictures::PictureReader picture{entry.block};
    const int w = picture.Width();
    const int h = picture.Height();
    // The first three places just fit, the fourth loses its three bottom rows, the next three
    // cross the right, left and top edges by one pixel and must draw nothing, and the last shows
    // only the top row.
    std::vector<std::pair<int, int>> places = {
        {0, 0}, {640 - w, 480 - h}, {640 - w, 0}, {0, 480 - h + 3}, {640 - w + 1, 9}, {-1, 9}, {9, -1}, {40, 480 - 1}};
    // Sixteen neighbouring columns give each of the eight positions within a byte twice.
    for (int x = 100; x < 116; ++x) {
      places.emplace_back(x, 30 + x);
    }
    for (const auto& [x, y] : places) {
      for (const std::int16_t key : {std::int16_t{7}, keys[round++ % keys.size()]}) {
        // Screen and model start from the same noise for each draw, so a difference belongs to
        // this picture, place and key alone.
        std::copy(background.begin(), background.end(), platform::Video().pixels.begin());
        SpriteModel model{background};
        model.Draw(key, x, y, picture, false);
        DrawSprite(key, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), entry.block.data());
        ASSERT_EQ(support::FirstDifference(Screen(), model.Screen()), "")
            << entry.name << " at (" << x << ", " << y << "), key " << key;
      }
    }
  }
}

// Moving-sprite mode over paths that cross the edges, with a larger picture after the
// first, inside a viewport.
TEST_F(SpriteTest, MovingSpritePathsGiveTheModelsPixels) {
  // Must outlive the paths below, whose steps hold spans into these blocks.
  const std::vector<NamedPicture> all = EveryPicture();
  const auto picture = [&all](std::string_view name) {
    // The name must be one that EveryPicture gives, since the result of the search is dereferenced
    // directly.
    return std::span<const std::uint8_t>{std::ranges::find(all, name, &NamedPicture::name)->block};
  };
  // Positions are relative to the viewport, as DrawSprite takes them.
  struct Step {
    std::span<const std::uint8_t> picture;
    int x;
    int y;
  };
  // With origin 0 the bird, 25 wide, is refused at x -2 and at 616, where it would end at 641, yet
  // just fits at 615; at y 470 its last five rows are cut off. The second path changes size at
  // each step, so what is put back must have the size of the old picture, not of the new one.
  const std::vector<std::pair<std::string, std::vector<Step>>> paths = {
      {"along the edges",
       {{picture("BirdPicture"), 3, 0},
        {picture("BirdPicture"), -2, 5},
        {picture("BirdPicture"), 0, 470},
        {picture("BirdPicture"), 615, 465},
        {picture("BirdPicture"), 616, 100},
        {picture("BirdPicture"), 300, 200}}},
      {"growing",
       {{picture("BirdPicture"), 13, 20},
        {picture("noise 80"), 17, 25},
        {picture("BodyPicture"), 21, 22},
        {picture("noise 1"), 22, 22},
        {picture("BirdPicture"), 11, 18}}},
  };
  const std::vector<std::uint8_t> background = support::NoiseScreen();
  for (const auto& [name, steps] : paths) {
    // Origin 40 also moves the top to 20, so the same steps meet other edges: x -2 lands on screen
    // column 38 and is drawn, while 615 now crosses the right edge.
    for (const int origin : {0, 40}) {
      // Starts each run with nothing saved, like the new model below; a box left from the run
      // before would otherwise come back at the first step.
      pictures::InitSpriteDrawer();
      pictures::MovingSprite = true;
      graphics::SetViewPort(origin, origin / 2, 639, 479, graphics::ClipOff);
      std::copy(background.begin(), background.end(), platform::Video().pixels.begin());
      // One model serves the whole path, because its saved box has to carry over from step to
      // step.
      SpriteModel model{background};
      for (const Step& step : steps) {
        // The model needs the origin added by hand: with origin 40, the step (3, 0) is screen
        // position (43, 20).
        model.Draw(7, origin + step.x, origin / 2 + step.y, pictures::PictureReader{step.picture}, true);
        DrawSprite(7, static_cast<std::int16_t>(step.x), static_cast<std::int16_t>(step.y), step.picture.data());
        // Compared after each step, so the message names the first move that went wrong.
        ASSERT_EQ(support::FirstDifference(Screen(), model.Screen()), "")
            << name << ", origin " << origin << ", at (" << step.x << ", " << step.y << ")";
      }
    }
  }
}

}  // namespace
