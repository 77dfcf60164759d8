#pragma once

#include <SDL_rect.h>

namespace platform {

// The room a window manager's frame takes around the window's inside, in the desktop's
// units (which are larger than the display's pixels on a scaled desktop).
struct FrameBorders {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// What to leave for a frame that the desktop does not tell of (a Wayland compositor
// tells neither the frame nor its panels, a busy window manager may not answer in
// time): room for the frame's edges, a title bar and a panel.
inline constexpr FrameBorders UnknownFrame{8, 64, 8, 8};

// Where the window opens: its inside at the largest whole scale of the screen, counted
// in the display's own pixels, that fits with its frame in the usable area (the desktop
// without its panels), the frame centred there. Where that is scale 1 and would leave
// much of the usable area empty, the inside is as large as fits in the screen's shape.
struct WindowPlace {
  SDL_Point frame;  // the frame's top-left corner, in the desktop's units
  SDL_Point size;   // the inside, in the desktop's units
};

// `pixelsPerUnit`: the display's pixels in one of the desktop's units.
WindowPlace PlaceWindow(const SDL_Rect& usable, const FrameBorders& frame, double pixelsPerUnit);

// The smallest inside that shows the whole screen in the display's own pixels.
SDL_Point SmallestWindow(double pixelsPerUnit);

}  // namespace platform
