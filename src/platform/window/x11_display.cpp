/*
 * Ends the program when the X display fails it, and recognises the event that tells of the
 * window's destruction. Xlib calls the two handlers itself, and both leave through _exit, which
 * runs no exit handlers or static destructors. The event path needs WatchForTheWindowsDestruction
 * first, as SDL drops these events by default; it only returns a line and leaves the ending to its
 * caller.
 */
#include "platform/window/x11_display.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <array>
#include <string>

#include "platform/machine.h"
#include "platform/window/terminal_console.h"

namespace platform {

namespace {

constexpr const char* WindowDestroyedReport = "the window was destroyed by another program";

int OnConnectionLost(Display* /*display*/) {
  ReportToTerminal("lost the connection to the display");
  _exit(DisplayLostExitCode);
}

// RequestsMayFail puts its own handler in place of this one while it lives, so refusals during its
// queries do not end up here.
int OnRequestRefused(Display* display, XErrorEvent* error) {
  // The only window there is to be missing is the game's own.
  if (error->error_code == BadWindow) {
    ReportToTerminal(WindowDestroyedReport);
    _exit(DisplayLostExitCode);
  }
  std::array<char, 128> text{};
  XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
  ReportToTerminal(std::string("the display refused the window: ") + text.data());
  _exit(DisplayLostExitCode);
}

}  // namespace

void EndWhenTheX11DisplayFails() {
  XSetIOErrorHandler(OnConnectionLost);
  XSetErrorHandler(OnRequestRefused);
}

void WatchForTheWindowsDestruction() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

const char* WindowDestroyedByAnother(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11 ||
      event.syswm.msg->msg.x11.event.type != DestroyNotify) {
    return nullptr;
  }
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the version is filled in beforehand.
  SDL_VERSION(&info.version);
  const bool ours = SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
                    event.syswm.msg->msg.x11.event.xdestroywindow.window == info.info.x11.window;
  return ours ? WindowDestroyedReport : nullptr;
}

}  // namespace platform
