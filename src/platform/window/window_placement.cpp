#include "platform/window/window_placement.h"

#include <algorithm>
#include <cmath>

#include "platform/scaler/screen_scaler.h"
#include "platform/video_memory.h"

namespace platform {

namespace {

// Display pixels to whole desktop units, rounded up so that none is cut off.
int Units(int pixels, double pixelsPerUnit) { return static_cast<int>(std::ceil(pixels / pixelsPerUnit - 1e-9)); }

int Pixels(int units, double pixelsPerUnit) { return static_cast<int>(std::floor(units * pixelsPerUnit + 1e-9)); }

}  // namespace

WindowPlace PlaceWindow(const SDL_Rect& usable, const FrameBorders& frame, double pixelsPerUnit) {
  const int roomX = Pixels(usable.w - frame.left - frame.right, pixelsPerUnit);
  const int roomY = Pixels(usable.h - frame.top - frame.bottom, pixelsPerUnit);
  const int scale = std::max(1, std::min(roomX / ScreenWidth, roomY / ScreenHeight));
  SDL_Point pixels{ScreenWidth * scale, ScreenHeight * scale};
  // Never smaller than the screen, the smallest the window lets itself be made.
  if (scale < 2) {
    const ScreenScaler::Placement filled = ScreenScaler::PlacementIn(roomX, roomY, ScreenFit::WholePixelsOrAspect);
    pixels = {std::max(filled.width, ScreenWidth), std::max(filled.height, ScreenHeight)};
  }
  const SDL_Point size{Units(pixels.x, pixelsPerUnit), Units(pixels.y, pixelsPerUnit)};
  // A frame larger than the usable area keeps its title bar inside it.
  const int spareX = std::max(usable.w - (frame.left + size.x + frame.right), 0);
  const int spareY = std::max(usable.h - (frame.top + size.y + frame.bottom), 0);
  return {{usable.x + spareX / 2, usable.y + spareY / 2}, size};
}

SDL_Point SmallestWindow(double pixelsPerUnit) {
  return {Units(ScreenWidth, pixelsPerUnit), Units(ScreenHeight, pixelsPerUnit)};
}

}  // namespace platform
