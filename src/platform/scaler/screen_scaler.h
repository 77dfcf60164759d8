#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/video_memory.h"

namespace platform {

// How the screen fills a picture of another size.
enum class ScreenFit : std::uint8_t {
  // The largest whole multiple that fits: every screen pixel a square of picture pixels.
  WholePixels,
  // As large as fits in the screen's shape. A picture pixel that straddles two screen
  // pixels shows both in proportion, so an edge is at most one picture pixel soft.
  Aspect,
  // Whole pixels where they fill nine tenths or more of the picture's limiting side (they
  // are the sharpest), as large as fits in the screen's shape where they would leave more
  // of it empty.
  WholePixelsOrAspect,
};

// The 640x480 screen drawn into a picture of another size (a window, a canvas), centred
// as its fit says; the picture around it is left as it is. A picture smaller than the
// screen shows all of it, shrunk in its shape, whatever the fit.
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

  // Where the screen sits in a picture of this size.
  static Placement PlacementIn(int pictureWidth, int pictureHeight, ScreenFit fit);

  // The picture is now this size.
  void Place(int pictureWidth, int pictureHeight, ScreenFit fit = ScreenFit::WholePixels);
  [[nodiscard]] const Placement& Where() const { return placement_; }
  // WholePixels or Aspect, as the screen is placed now.
  [[nodiscard]] ScreenFit Shown() const { return blended_ || shrunk_ ? ScreenFit::Aspect : ScreenFit::WholePixels; }

  // Draws the `changed` box of the video memory into the picture (one 32-bit value a
  // pixel, `pitch` values a row, eight bits a channel), each palette entry as its value
  // in `colours`. Gives the box of the picture it drew, cut to the picture.
  ScreenBox Draw(const VideoMemory& video, const ScreenBox& changed, const std::array<std::uint32_t, 16>& colours,
                 std::uint32_t* picture, int pitch) const;

  // The screen pixel shown at a picture pixel (the one under its top-left corner; shrunk,
  // one of those it covers, the screen's edges at the picture's); outside the screen,
  // the nearest edge.
  [[nodiscard]] int ScreenX(int pictureX) const;
  [[nodiscard]] int ScreenY(int pictureY) const;

 private:
  // The screen pixel a picture column or row shows, and in 1/256 how much of the next
  // screen pixel it shows too.
  struct Tap {
    std::uint16_t source;
    std::uint16_t next;
  };
  static std::vector<Tap> Taps(int placed, int screen);
  void DrawBlended(const VideoMemory& video, const ScreenBox& drawn, const std::array<std::uint32_t, 16>& colours,
                   std::uint32_t* picture, int pitch) const;
  [[nodiscard]] int ScreenPixel(int placedAt, int placed, int screen) const;
  void DrawShrunk(const VideoMemory& video, const ScreenBox& drawn, const std::array<std::uint32_t, 16>& colours,
                  std::uint32_t* picture, int pitch) const;

  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  Placement placement_;
  bool blended_ = false;
  bool shrunk_ = false;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

}  // namespace platform
