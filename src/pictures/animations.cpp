/*
 * Plays the animations by drawing sprites with pauses between them. Each one switches to
 * full-screen drawing first and ends by reopening the question area uncleared, so later text is
 * placed relative to that area again. NoseTipX links two of them: GrowNose moves it on, and
 * BirdLands starts from it.
 */
#include "pictures/animations.h"

#include <array>

#include "pictures/pause.h"
#include "pictures/picture_set.h"
#include "pictures/question_area.h"
#include "pictures/sprite.h"
#include "platform/machine.h"

namespace pictures {

std::int16_t NoseTipX = 52;
std::uint8_t CurrentQuestion = 0;

void InitAnimations() {
  NoseTipX = 52;
  CurrentQuestion = 0;
}

namespace {

constexpr std::int16_t Transparent = 7;
constexpr std::int32_t FrameMilliseconds = 100;
constexpr std::int16_t HeadX = 5;
constexpr std::int16_t HeadY = 10;

}  // namespace

void TurnHead() {
  SetFullScreenDrawing();
  const std::array<const std::uint8_t*, 6> turning = {HeadFrame0.data(), HeadFrame1.data(), HeadFrame2.data(),
                                                      HeadFrame3.data(), HeadFrame4.data(), HeadFrame5.data()};
  for (const std::uint8_t* frame : turning) {
    DrawSprite(Transparent, HeadX, HeadY, frame);
    Pause(FrameMilliseconds);
  }
  DrawSprite(Transparent, HeadX, HeadY, HeadFrame6.data());
  OpenQuestionArea(false);
}

void GrowNose() {
  SetFullScreenDrawing();
  // The generator is asked only from question 5 on: before that every piece is plain.
  if (CurrentQuestion >= 5 && platform::RandomReal() >= 0.5) {
    DrawSprite(Transparent, NoseTipX, 48, LeafyNoseSegment.data());
    NoseTipX = static_cast<std::int16_t>(NoseTipX + 15);
  } else {
    // Starting at 52, the piece is drawn at 52 to 62 and the tip becomes 62, so the next piece
    // overlaps the last drawing.
    for (std::int16_t i = 0; i <= 10; ++i) {
      DrawSprite(Transparent, static_cast<std::int16_t>(NoseTipX + i), 59, NoseSegment.data());
      Pause(FrameMilliseconds);
    }
    NoseTipX = static_cast<std::int16_t>(NoseTipX + 10);
  }
  OpenQuestionArea(false);
}

void BirdLands() {
  auto x = static_cast<std::int16_t>(NoseTipX + 60);
  std::int16_t y = 10;
  SetFullScreenDrawing();
  // Makes DrawSprite restore what the bird covered before drawing it again, so it leaves no trail.
  MovingSprite = true;
  // With the tip at 52, 35 frames take the bird from (112,10) to (44,44).
  do {
    DrawSprite(Transparent, x, y, BirdPicture.data());
    Pause(FrameMilliseconds);
    x = static_cast<std::int16_t>(x - 2);
    y = static_cast<std::int16_t>(y + 1);
  } while (y < 45);
  OpenQuestionArea(false);
}

}  // namespace pictures
