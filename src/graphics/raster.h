#pragma once

#include <cstdint>

#include "platform/video_memory.h"

// Pixel work in screen coordinates, shared by the drawing operations and the fonts.
// Everything is cut at the clip rectangle (the screen, or the viewport when it clips);
// each marks the pixels it may have drawn as changed.
namespace graphics::raster {

using Rectangle = platform::ScreenBox;

// Where drawing may reach, edges included; kept within the screen.
void SetClipRectangle(Rectangle clip);
Rectangle ClipRectangle();

// A solid line one pixel wide, both end points drawn.
void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t colour);
// The rectangle (x1, y1)-(x2, y2), edges included, corners in any order.
void FillRectangle(int x1, int y1, int x2, int y2, std::uint8_t colour);

}  // namespace graphics::raster
