#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/video_memory.h"

namespace platform {

// The 640x480 screen drawn into a picture of another size (a window, a canvas): at the
// largest whole multiple that fits, centred, so every screen pixel is a square of
// picture pixels; the picture around it is left as it is.
class ScreenScaler {
 public:
  // Where the screen sits in the picture, in picture pixels.
  struct Placement {
    int left = 0;
    int top = 0;
    int width = ScreenWidth;
    int height = ScreenHeight;
  };

  ScreenScaler() { Place(ScreenWidth, ScreenHeight); }

  // The picture is now this size.
  void Place(int pictureWidth, int pictureHeight);
  [[nodiscard]] const Placement& Where() const { return placement_; }

  // Draws the `changed` box of the video memory into the picture (one 32-bit value a
  // pixel, `pitch` values a row), each palette entry as its value in `colours`. Gives the
  // box of the picture it drew, cut to the picture.
  ScreenBox Draw(const VideoMemory& video, const ScreenBox& changed, const std::array<std::uint32_t, 16>& colours,
                 std::uint32_t* picture, int pitch) const;

  // The screen pixel shown at a picture pixel; outside the screen, the nearest edge.
  [[nodiscard]] int ScreenX(int pictureX) const;
  [[nodiscard]] int ScreenY(int pictureY) const;

 private:
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  Placement placement_;
  // The screen column shown in each picture column of the placement.
  std::vector<std::uint16_t> sourceColumn_;
};

}  // namespace platform
