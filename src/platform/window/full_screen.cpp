#include "platform/window/full_screen.h"

#include <algorithm>

namespace platform {

void FullScreen::Toggle() {
  if (managed_) {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    return;
  }
  // With nothing to ask, the window library's own full screen would only change what it
  // draws for, not the window's size.
  if (windowed_) {
    SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
    SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    windowed_.reset();
    return;
  }
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
    return;
  }
  SDL_Rect windowed{};
  SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window_, &windowed.w, &windowed.h);
  windowed_ = windowed;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_RaiseWindow(window_);
}

}  // namespace platform
