/*
 * Writes pixels straight into the video memory's rows, one byte each, after cutting them to a
 * shared clip rectangle. Lines are tested pixel by pixel, while rectangles are cut once and filled
 * row by row.
 */
#include "graphics/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/machine.h"
#include "platform/video_memory.h"

namespace graphics::raster {

namespace {
Rectangle clipRectangle = platform::WholeScreen;
}

// Intersecting with the screen matters because the drawing code below indexes rows with no bounds
// check beyond this rectangle.
void SetClipRectangle(Rectangle clip) { clipRectangle = platform::Intersect(clip, platform::WholeScreen); }

Rectangle ClipRectangle() { return clipRectangle; }

namespace {

bool InsideClip(int x, int y) {
  return x >= clipRectangle.left && x <= clipRectangle.right && y >= clipRectangle.top && y <= clipRectangle.bottom;
}

}  // namespace

// The usual integer line algorithm: step along the major axis, carry the error.
void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  platform::VideoMemory& video = platform::Video();
  video.MarkChanged({std::max(std::min(x1, x2), clipRectangle.left), std::max(std::min(y1, y2), clipRectangle.top),
                     std::min(std::max(x1, x2), clipRectangle.right),
                     std::min(std::max(y1, y2), clipRectangle.bottom)});
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  // dy is held negative, so one error term serves both axes. From (0,0) to (3,1) it starts at 3 -
  // 1 = 2, and the pixels drawn are (0,0), (1,0), (2,1) and (3,1).
  int error = dx + dy;
  for (;;) {
    if (InsideClip(x1, y1)) {
      video.Row(y1)[x1] = colour;
    }
    if (x1 == x2 && y1 == y2) {
      return;
    }
    // Both tests use this one value, taken before either changes the error; when both pass, the
    // step is diagonal.
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x1 += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y1 += stepY;
    }
  }
}

void FillRectangle(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int left = std::max(std::min(x1, x2), clipRectangle.left);
  const int right = std::min(std::max(x1, x2), clipRectangle.right);
  const int top = std::max(std::min(y1, y2), clipRectangle.top);
  const int bottom = std::min(std::max(y1, y2), clipRectangle.bottom);
  // A rectangle wholly outside the clip ends up with crossed edges. It must stop here, since a
  // negative width would become a huge memset length.
  if (left > right || top > bottom) {
    return;
  }
  platform::VideoMemory& video = platform::Video();
  video.MarkChanged({left, top, right, bottom});
  for (int y = top; y <= bottom; ++y) {
    std::memset(video.Row(y) + left, colour, static_cast<std::size_t>(right - left) + 1);
  }
}

}  // namespace graphics::raster
