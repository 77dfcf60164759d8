#pragma once

#include <SDL_video.h>

#include <optional>

#include "platform/window/window_placement.h"

namespace platform {

// What an X window manager says about the window, for a window on an X display.

// Whether a window manager that keeps the desktop's conventions (EWMH) runs: without
// one, nothing but the window itself can take it full screen.
bool X11WindowManagerRuns(SDL_Window* window);

// The frame that will be put around the window, asked before the window is shown: none
// without a window manager; nothing when the window manager cannot say.
std::optional<FrameBorders> X11FrameBorders(SDL_Window* window);

// The frame put around the window once it is shown, for a window manager that does not
// tell it before (KWin): nothing without a window manager or when it does not say.
std::optional<FrameBorders> X11ShownFrameBorders(SDL_Window* window);

}  // namespace platform
