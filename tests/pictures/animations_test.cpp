/*
 * Runs the puppet's animations on a test machine and measures them by frames shown, clock ticks
 * used, random numbers drawn and the pixels left behind. The animations share state: NoseTipX
 * moves on with each piece, CurrentQuestion decides whether a leafy piece may come, and the bird
 * is placed from NoseTipX. Tests that look at pixels therefore turn the head first and then let
 * the nose grow or the bird land.
 */
#include "pictures/animations.h"

#include <gtest/gtest.h>

#include "graphics/graph.h"
#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"
#include "pictures/sprite.h"
#include "support/graphics_fixture.h"

namespace {

using pictures::NoseTipX;

// Counts what one animation shows: frames presented and ticks of the virtual clock.
class AnimationTest : public support::GraphicsTest {
 protected:
  // The whole screen gets colour 9, so that a pixel no picture has touched can be recognised
  // later. The closing Present keeps this setup out of the first count.
  AnimationTest() {
    pictures::InitSpriteDrawer();
    pictures::InitAnimations();
    graphics::SetFillStyle(graphics::SolidFill, 9);
    graphics::Bar(0, 0, 639, 479);
    machine_.Present();
  }

  struct Shown {
    int frames;
    std::uint32_t ticks;
  };

  template <typename Animation>
  Shown Run(Animation animation) {
    // Only differences are returned, so several runs can follow each other in one test. The
    // Present after the animation shows whatever it drew last without a pause.
    const int frames = machine_.FramesPresented();
    const std::uint32_t ticks = machine_.ElapsedTicks();
    animation();
    machine_.Present();
    return {machine_.FramesPresented() - frames, machine_.ElapsedTicks() - ticks};
  }
};

TEST_F(AnimationTest, TheHeadTurnsInSevenFramesAndSixPauses) {
  const Shown shown = Run(pictures::TurnHead);
  EXPECT_EQ(shown.frames, 7);
  EXPECT_GE(shown.ticks, 11U);
  EXPECT_LE(shown.ticks, 12U);
  EXPECT_EQ(machine_.RandomDraws(), 0);
}

TEST_F(AnimationTest, APlainPieceGrowsInElevenFramesAndTakesNoRandomNumberBeforeQuestionFive) {
  for (std::uint8_t question = 1; question <= 4; ++question) {
    pictures::CurrentQuestion = question;
    const std::int16_t tipBefore = NoseTipX;
    const Shown shown = Run(pictures::GrowNose);
    EXPECT_EQ(shown.frames, 11) << "question " << int{question};
    EXPECT_GE(shown.ticks, 21U);
    EXPECT_LE(shown.ticks, 22U);
    EXPECT_EQ(NoseTipX, tipBefore + 10);
  }
  EXPECT_EQ(machine_.RandomDraws(), 0);
}

TEST_F(AnimationTest, FromQuestionFiveHalfTheChancesGrowALeafyPieceAtOnce) {
  pictures::CurrentQuestion = 5;
  // The two numbers lie on either side of the limit: 0.5 gives the leafy piece and 0.4999 the
  // plain one. The tip goes from 52 to 67 and then to 77.
  machine_.ForceRandomReals({0.5, 0.4999});
  const Shown leafy = Run(pictures::GrowNose);
  EXPECT_EQ(leafy.frames, 1);
  EXPECT_EQ(leafy.ticks, 0U);
  EXPECT_EQ(NoseTipX, 52 + 15);
  const Shown plain = Run(pictures::GrowNose);
  EXPECT_EQ(plain.frames, 11);
  EXPECT_EQ(NoseTipX, 52 + 15 + 10);
  EXPECT_EQ(machine_.RandomDraws(), 2);
}

TEST_F(AnimationTest, ThePlainPieceLengthensTheProfileNoseFromX52) {
  pictures::TurnHead();
  pictures::CurrentQuestion = 1;
  pictures::GrowNose();
  EXPECT_EQ(NoseTipX, 62);
  // The last of the eleven pieces lies at x 62: its tip reaches x 62 + 24.
  EXPECT_EQ(At(86, 61), 5);
  EXPECT_EQ(At(87, 61), 9);
  EXPECT_EQ(At(62, 59), 3);
}

TEST_F(AnimationTest, TheBirdLandsInThirtyFiveFramesAndStandsOnTheNose) {
  pictures::TurnHead();
  const std::vector<std::uint8_t> before(platform::Video().pixels.begin(), platform::Video().pixels.end());
  const Shown shown = Run(pictures::BirdLands);
  EXPECT_EQ(shown.frames, 35);
  EXPECT_GE(shown.ticks, 69U);
  EXPECT_LE(shown.ticks, 70U);
  // Exactly one bird, at (NoseTipX - 8, 44): outside its box the screen is as before.
  const pictures::PictureReader bird{pictures::BirdPicture};
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 200; ++x) {
      // With the tip at 52 the 25 x 15 bird covers columns 44-68 and rows 44-58.
      const bool inBird = x >= 44 && x < 44 + 25 && y >= 44 && y < 44 + 15;
      const std::uint8_t was = before[static_cast<std::size_t>(y * 640 + x)];
      if (!inBird) {
        ASSERT_EQ(At(x, y), was) << x << "," << y;
      } else if (bird.Opaque(x - 44, y - 44)) {
        ASSERT_EQ(At(x, y), bird.At(x - 44, y - 44)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(At(44 + 12, 58), 11) << "a toe on row 58";
}

}  // namespace
