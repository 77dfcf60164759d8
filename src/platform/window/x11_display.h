#pragma once

#include <SDL.h>

namespace platform {

// When the window runs on an X display: a display that goes away (the server ends, the
// connection breaks) or refuses a request ends the program at once with exit code 1
// and one line on the error output, before any library's exit code can crash or spin
// without its display.
void EndWhenTheX11DisplayFails();
// Once the window library runs on X: lets the display's own events through, so that
// WindowDestroyedByAnother can see them.
void WatchForTheWindowsDestruction();
// When `event` says another program destroyed the X window of `window`: the line that
// says so; otherwise nullptr.
const char* WindowDestroyedByAnother(const SDL_Event& event, SDL_Window* window);

}  // namespace platform
