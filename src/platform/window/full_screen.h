#pragma once

#include <SDL_video.h>

#include <optional>

namespace platform {

// Full screen and back. Where a window manager (or a Wayland compositor) runs, it takes
// the window full screen as the desktop does. Where none runs, the window covers the
// display itself and then goes back to the place and size it had.
class FullScreen {
 public:
  FullScreen(SDL_Window* window, bool managed) : window_(window), managed_(managed) {}

  void Toggle();

 private:
  SDL_Window* window_;
  bool managed_;
  // Where the window was before it covered the display, while it does.
  std::optional<SDL_Rect> windowed_;
};

}  // namespace platform
