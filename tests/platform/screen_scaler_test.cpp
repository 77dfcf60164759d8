#include "platform/scaler/screen_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/video_memory.h"

namespace {

using platform::ScreenBox;
using platform::ScreenFit;
using platform::ScreenScaler;

// Drawn pixels here have 0xFF in the top byte, so this value cannot be mistaken for one.
constexpr std::uint32_t Untouched = 0x12345678;

// A picture of `width` x `height` pixels with rows padded as a window's may be.
// The screen it shows is its own, as the mode starts it.
struct Picture {
  // The pitch counts pixels, not bytes, and exceeds the width by 16, so a row that runs too far
  // changes padding the tests can look at.
  Picture(int width, int height, ScreenFit fit = ScreenFit::WholePixels) : pitch(width + 16) {
    platform::ResetVideo(video);
    pixels.assign(static_cast<std::size_t>(pitch * height), Untouched);
    scaler.Place(width, height, fit);
  }
  // The palette is worked out anew for each call, so register and entry changes made since the
  // last Draw take effect. The result is the box of picture pixels written, with both corners
  // included.
  ScreenBox Draw(const ScreenBox& changed) {
    return scaler.Draw(video, changed, platform::PresentedPalette(video), pixels.data(), pitch);
  }
  [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * pitch + x)]; }

  // This must stay declared before video: members are initialised in order of declaration, and the
  // reference is bound to what this pointer owns.
  std::unique_ptr<platform::VideoMemory> screen = std::make_unique<platform::VideoMemory>();
  platform::VideoMemory& video = *screen;
  int pitch;
  std::vector<std::uint32_t> pixels;
  ScreenScaler scaler;
};

TEST(ScreenScaler, ShowsEachPixelsEntryThroughTheDac) {
  Picture picture(640, 480);
  platform::VideoMemory& video = picture.video;
  video.Row(0)[0] = 1;
  video.Row(479)[639] = 14;
  video.Row(240)[320] = 6;
  EXPECT_EQ(picture.Draw(platform::WholeScreen), platform::WholeScreen);
  EXPECT_EQ(picture.At(0, 0), 0xFF0000AAU);
  EXPECT_EQ(picture.At(639, 479), 0xFFFFFF55U);
  EXPECT_EQ(picture.At(320, 240), 0xFFAA5500U) << "entry 6 shows register 20, brown";
  EXPECT_EQ(picture.At(1, 0), 0xFF000000U);
  EXPECT_EQ(picture.At(640, 0), Untouched) << "the rows' padding";
}

TEST(ScreenScaler, ARegisterChangeShowsOnWhatIsAlreadyDrawn) {
  Picture picture(640, 480);
  platform::VideoMemory& video = picture.video;
  std::fill_n(video.Row(100), platform::ScreenWidth, 5);
  video.colourRegisters[video.paletteEntries[5]] = {63, 51, 33};
  picture.Draw(platform::WholeScreen);
  EXPECT_EQ(picture.At(0, 100), 0xFFFFCE86U);
  EXPECT_EQ(picture.At(639, 100), 0xFFFFCE86U);
  video.paletteEntries[5] = 0;
  // Changing an entry rewrites no picture pixels. The whole screen is passed as changed because
  // Draw leaves everything outside its box in the old colours.
  picture.Draw(platform::WholeScreen);
  EXPECT_EQ(picture.At(300, 100), 0xFF000000U) << "the entry now shows register 0";
}

TEST(ScreenScaler, DrawsWholeSquarePixelsCentredAndLeavesTheBorder) {
  // Scale 2 fits a 1400 x 1000 picture: the screen takes 1280 x 960 at (60, 20).
  Picture picture(1400, 1000);
  picture.video.Row(0)[0] = 15;
  picture.video.Row(479)[639] = 12;
  // The space left over is split evenly: (1400 - 1280) / 2 is 60, and (1000 - 960) / 2 is 20.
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
  Picture picture(1280, 960);
  const ScreenBox box{122, 176, 135, 189};
  // At scale 2 a screen pixel n covers picture pixels 2n and 2n + 1, so columns 122 to 135 become
  // 244 to 271 and rows 176 to 189 become 352 to 379.
  EXPECT_EQ(picture.Draw(box), (ScreenBox{244, 352, 271, 379}));
  EXPECT_EQ(picture.At(244, 352), 0xFF000000U);
  EXPECT_EQ(picture.At(271, 379), 0xFF000000U);
  EXPECT_EQ(picture.At(243, 352), Untouched);
  EXPECT_EQ(picture.At(272, 379), Untouched);
  EXPECT_EQ(picture.At(244, 380), Untouched);
  // A default box is empty, and drawing it gives an empty box back.
  EXPECT_TRUE(picture.Draw(ScreenBox{}).Empty());
}

TEST(ScreenScaler, APictureSmallerThanTheScreenShowsAllOfItShrunk) {
  // 600 x 400: the screen in its shape, 533 x 400 from (33, 0).
  Picture picture(600, 400);
  picture.video.Row(0)[0] = 15;
  picture.video.Row(479)[639] = 15;
  EXPECT_EQ(picture.Draw(platform::WholeScreen), (ScreenBox{33, 0, 565, 399}));
  EXPECT_NE(picture.At(33, 0), 0xFF000000U) << "the screen's first pixel shows";
  EXPECT_NE(picture.At(565, 399), 0xFF000000U) << "and its last";
  EXPECT_EQ(picture.At(32, 200), Untouched);
  EXPECT_EQ(picture.At(566, 200), Untouched);
}

TEST(ScreenScaler, PicturePixelsMapToTheScreenPixelTheyShow) {
  Picture picture(1400, 1000);
  // The left border is taken off before dividing by the scale: (316 - 60) / 2 is 128. Positions in
  // the border, such as 0 and 1399, go to the nearest screen edge.
  for (const auto& [pictureX, screenX] :
       std::vector<std::pair<int, int>>{{60, 0}, {61, 0}, {62, 1}, {316, 128}, {1339, 639}, {0, 0}, {1399, 639}}) {
    EXPECT_EQ(picture.scaler.ScreenX(pictureX), screenX) << pictureX;
  }
  for (const auto& [pictureY, screenY] :
       std::vector<std::pair<int, int>>{{20, 0}, {21, 0}, {22, 1}, {979, 479}, {0, 0}, {999, 479}}) {
    EXPECT_EQ(picture.scaler.ScreenY(pictureY), screenY) << pictureY;
  }
}

struct FitCase {
  const char* name;
  ScreenFit fit;
  int width;
  int height;
  ScreenScaler::Placement placement;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const FitCase& fitCase, std::ostream* out) { *out << fitCase.name; }

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, PlacesTheScreenCentredAsLargeAsItsFitAllows) {
  const ScreenScaler::Placement& expected = GetParam().placement;
  const Picture picture(GetParam().width, GetParam().height, GetParam().fit);
  const ScreenScaler::Placement& placed = picture.scaler.Where();
  EXPECT_EQ(placed.left, expected.left);
  EXPECT_EQ(placed.top, expected.top);
  EXPECT_EQ(placed.width, expected.width);
  EXPECT_EQ(placed.height, expected.height);
  const bool wholePixels = expected.width % 640 == 0 && expected.width / 640 * 480 == expected.height;
  EXPECT_EQ(picture.scaler.Shown(), wholePixels ? ScreenFit::WholePixels : ScreenFit::Aspect);
  EXPECT_EQ(picture.scaler.ScreenX(placed.left + placed.width - 1), 639);
  EXPECT_EQ(picture.scaler.ScreenY(placed.top + placed.height - 1), 479);
}

constexpr ScreenFit Aspect = ScreenFit::Aspect;
constexpr ScreenFit Filling = ScreenFit::WholePixelsOrAspect;

INSTANTIATE_TEST_SUITE_P(Pictures, Fit,
                         testing::Values(FitCase{"AspectExact", Aspect, 1024, 768, {0, 0, 1024, 768}},
                                         FitCase{"AspectWide", Aspect, 1366, 768, {171, 0, 1024, 768}},
                                         FitCase{"AspectTall", Aspect, 1280, 1024, {0, 32, 1280, 960}},
                                         FitCase{"AspectWholeMultiple", Aspect, 1280, 960, {0, 0, 1280, 960}},
                                         FitCase{"AspectOdd", Aspect, 901, 700, {0, 12, 901, 676}},
                                         // Smaller than the screen: its shape, whatever the fit.
                                         FitCase{"AspectSmaller", Aspect, 600, 400, {33, 0, 533, 400}},
                                         FitCase{
                                             "WholePixelsSmaller", ScreenFit::WholePixels, 200, 150, {0, 0, 200, 150}},
                                         FitCase{"NarrowerThanTheScreen", Filling, 600, 480, {0, 15, 600, 450}},
                                         FitCase{"LowerThanTheScreen", Filling, 700, 300, {150, 0, 400, 300}},
                                         // Whole pixels that fill nine tenths of the limiting side stay; the
                                         // displays children play on, in device pixels.
                                         FitCase{"PhoneUpright", Filling, 1170, 2532, {0, 827, 1170, 878}},
                                         FitCase{"PhoneAcross", Filling, 2532, 1170, {486, 0, 1560, 1170}},
                                         FitCase{"TabletUpright", Filling, 2048, 2732, {64, 646, 1920, 1440}},
                                         FitCase{"TabletAcross", Filling, 2732, 2048, {86, 64, 2560, 1920}},
                                         FitCase{"Laptop", Filling, 1366, 768, {171, 0, 1024, 768}},
                                         FitCase{"Desktop", Filling, 1920, 1080, {240, 0, 1440, 1080}},
                                         FitCase{"NineTenths", Filling, 2000, 1066, {360, 53, 1280, 960}},
                                         FitCase{"LessThanNineTenths", Filling, 2000, 1067, {288, 0, 1423, 1067}},
                                         FitCase{"NineTenthsAcross", Filling, 711, 1000, {35, 260, 640, 480}},
                                         FitCase{"LessAcross", Filling, 712, 1000, {0, 233, 712, 534}},
                                         FitCase{"Screen", Filling, 640, 480, {0, 0, 640, 480}},
                                         FitCase{"Smaller", Filling, 600, 400, {33, 0, 533, 400}},
                                         FitCase{"Tiny", Filling, 3, 2, {0, 0, 3, 2}}),
                         [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

// Each channel of a picture pixel, from the first screen pixel's colour to the second's.
double Share(std::uint32_t mixed, std::uint32_t first, std::uint32_t second) {
  const auto channel = [](std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFFU); };
  // The share is measured on bits 8 to 15: from black to white, 0x66 is 102 / 255 = 0.4. Equal
  // colours have no span and give 0, which avoids a division by zero.
  const int span = channel(second, 8) - channel(first, 8);
  return span == 0 ? 0.0 : static_cast<double>(channel(mixed, 8) - channel(first, 8)) / span;
}

TEST(ScreenScaler, AtAnyScaleAPicturePixelOnAnEdgeShowsBothSidesInProportion) {
  // A white screen pixel at (1, 1) on black; at scale 1.6 it covers picture columns and
  // rows 1.6 to 3.2.
  Picture picture(1024, 768, ScreenFit::Aspect);
  picture.video.Row(1)[1] = 15;
  EXPECT_EQ(picture.Draw(platform::WholeScreen), (ScreenBox{0, 0, 1023, 767}));
  constexpr std::uint32_t Black = 0xFF000000U;
  constexpr std::uint32_t White = 0xFFFFFFFFU;
  EXPECT_EQ(picture.At(2, 2), White) << "wholly inside the screen pixel";
  // Picture column 1 runs from 1.0 to 2.0 and the white starts at 1.6, leaving 0.4 of it white.
  // Column 3 is white only up to 3.2, hence 0.2. The tolerance leaves room for rounding to 8-bit
  // levels.
  EXPECT_NEAR(Share(picture.At(1, 2), Black, White), 0.4, 0.01);
  EXPECT_NEAR(Share(picture.At(3, 2), Black, White), 0.2, 0.01);
  EXPECT_NEAR(Share(picture.At(2, 1), Black, White), 0.4, 0.01);
  // On a corner the shares of column and row multiply, giving 0.16.
  EXPECT_NEAR(Share(picture.At(1, 1), Black, White), 0.4 * 0.4, 0.01);
  const std::uint32_t edge = picture.At(1, 2);
  // Multiplying the low byte by 0x010101 copies it into all three colour channels.
  EXPECT_EQ(edge, 0xFF000000U | (edge & 0xFFU) * 0x010101U) << "an opaque grey: the channels mix alike";
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 2}, {4, 2}, {2, 0}, {2, 4}, {0, 0}, {4, 4}}) {
    EXPECT_EQ(picture.At(x, y), Black) << "one picture pixel past the edge: " << x << "," << y;
  }
  EXPECT_EQ(picture.At(1024, 0), Untouched) << "the rows' padding";
}

TEST(ScreenScaler, AtAnyScaleDrawsTheChangedBoxWithTheEdgesItShares) {
  Picture picture(1024, 768, ScreenFit::Aspect);
  // Screen columns 1-2 cover picture columns 1.6-4.8: columns 1 to 4 show some of them.
  EXPECT_EQ(picture.Draw(ScreenBox{1, 1, 2, 2}), (ScreenBox{1, 1, 4, 4}));
  EXPECT_EQ(picture.At(0, 1), Untouched);
  EXPECT_EQ(picture.At(5, 4), Untouched);
  // This pixel also shows part of screen column 3 and row 3, which lie outside the changed box,
  // since column 2 ends at 4.8.
  EXPECT_EQ(picture.At(4, 4), 0xFF000000U);
  EXPECT_EQ(picture.Draw(platform::WholeScreen), (ScreenBox{0, 0, 1023, 767}));
}

TEST(ScreenScaler, AtAnyScalePicturePixelsMapToTheScreenPixelTheyStartIn) {
  Picture picture(1366, 768, ScreenFit::Aspect);
  // With the border of 171 removed and a scale of 1.6, the result is rounded down: 204 / 1.6 is
  // 127.5, so 127, and 205 / 1.6 is 128.1, so 128.
  for (const auto& [pictureX, screenX] : std::vector<std::pair<int, int>>{
           {171, 0}, {172, 0}, {173, 1}, {171 + 204, 127}, {171 + 205, 128}, {1194, 639}, {0, 0}, {1365, 639}}) {
    EXPECT_EQ(picture.scaler.ScreenX(pictureX), screenX) << pictureX;
  }
  for (const auto& [pictureY, screenY] : std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {286, 178}, {767, 479}}) {
    EXPECT_EQ(picture.scaler.ScreenY(pictureY), screenY) << pictureY;
  }
}

// Shrunk to a quarter (320 x 240), each picture pixel shows the mean of the four screen
// pixels it covers; at 200 x 150 (0.3125) of the 3.2 x 3.2 it covers, in proportion.
TEST(ScreenScaler, ShrunkAPicturePixelShowsTheMeanOfTheScreenPixelsItCovers) {
  Picture quarter(320, 240);
  quarter.video.Row(1)[1] = 15;
  for (int y = 2; y <= 3; ++y) {
    std::fill_n(quarter.video.Row(y) + 2, 2, 15);
  }
  EXPECT_EQ(quarter.Draw(platform::WholeScreen), (ScreenBox{0, 0, 319, 239}));
  EXPECT_EQ(quarter.At(0, 0), 0xFF404040U) << "a quarter white";
  EXPECT_EQ(quarter.At(1, 1), 0xFFFFFFFFU);
  EXPECT_EQ(quarter.At(2, 2), 0xFF000000U);

  // A line one pixel high across the screen, at row 299, lies inside picture row 93 (screen
  // rows 297.6 to 300.8): it still shows there, a 3.2th as bright, in every column.
  Picture small(200, 150);
  std::fill_n(small.video.Row(299), platform::ScreenWidth, 15);
  small.Draw(platform::WholeScreen);
  for (int x = 0; x < 200; ++x) {
    const std::uint32_t shown = small.At(x, 93);
    EXPECT_NEAR(static_cast<double>(shown & 0xFFU), 255 * 0.3125, 1) << "x " << x;
    EXPECT_EQ(shown >> 24, 0xFFU) << "opaque";
  }
  EXPECT_EQ(small.At(100, 94), 0xFF000000U);
}

TEST(ScreenScaler, ShrunkDrawsTheChangedBoxWithThePicturePixelsThatShowSomeOfIt) {
  Picture picture(200, 150);
  // Screen columns 16-31 lie in picture columns 5 (from 16/3.2) to 9 (up to 31.99/3.2).
  EXPECT_EQ(picture.Draw(ScreenBox{16, 16, 31, 31}), (ScreenBox{5, 5, 9, 9}));
  EXPECT_EQ(picture.At(4, 5), Untouched);
  EXPECT_EQ(picture.At(10, 9), Untouched);
  EXPECT_EQ(picture.At(9, 9), 0xFF000000U);
}

// A shrunk picture pixel covers 3.2 screen pixels: it points at one of them, the first
// picture pixel at the screen's first, the last at its last.
TEST(ScreenScaler, ShrunkPicturePixelsMapToAScreenPixelTheyCover) {
  Picture picture(200, 150);
  for (const auto& [pictureX, screenX] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {40, 128}, {198, 635}, {199, 639}, {-5, 0}, {250, 639}}) {
    EXPECT_EQ(picture.scaler.ScreenX(pictureX), screenX) << pictureX;
  }
  for (const auto& [pictureY, screenY] : std::vector<std::pair<int, int>>{{0, 0}, {148, 475}, {149, 479}, {150, 479}}) {
    EXPECT_EQ(picture.scaler.ScreenY(pictureY), screenY) << pictureY;
  }
}

}  // namespace
