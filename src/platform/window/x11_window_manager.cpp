#include "platform/window/x11_window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct X11Window {
  Display* display;
  Window window;
  Window root;
};

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window, DefaultRootWindow(info.info.x11.display)};
}

// A window manager that has gone leaves its check window named: a request about a
// missing window is then an answer, not the end of the program.
class RequestsMayFail {
 public:
  explicit RequestsMayFail(Display* display) : display_(display) {
    XSync(display_, False);
    failed = false;
    previous_ = XSetErrorHandler(Record);
  }
  RequestsMayFail(const RequestsMayFail&) = delete;
  RequestsMayFail& operator=(const RequestsMayFail&) = delete;
  ~RequestsMayFail() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  bool Failed() {
    XSync(display_, False);
    return failed;
  }

 private:
  static int Record(Display* /*display*/, XErrorEvent* /*error*/) {
    failed = true;
    return 0;
  }
  static inline bool failed = false;
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// A property of 32-bit values, as Xlib gives them.
std::vector<unsigned long> Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType, &format,
                         &count, &left, &data) == Success &&
      actualType == type && format == 32 && data != nullptr) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return values;
}

bool WindowManagerRuns(const X11Window& x) {
  RequestsMayFail requests(x.display);
  const std::vector<unsigned long> named = Property(x.display, x.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (named.size() != 1) {
    return false;
  }
  const std::vector<unsigned long> own = Property(x.display, named[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  return !requests.Failed() && own == named;
}

// The frame the window manager says it puts around the window, once it says so within
// `patience`.
std::optional<FrameBorders> FrameExtents(const X11Window& x, std::chrono::milliseconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  do {
    const std::vector<unsigned long> extents = Property(x.display, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4) {
      return FrameBorders{static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                          static_cast<int>(extents[3])};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < until);
  return std::nullopt;
}

}  // namespace

bool X11WindowManagerRuns(SDL_Window* window) {
  const std::optional<X11Window> x = X11WindowOf(window);
  return x && WindowManagerRuns(*x);
}

std::optional<FrameBorders> X11FrameBorders(SDL_Window* window) {
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) {
    return std::nullopt;
  }
  if (!WindowManagerRuns(*x)) {
    return FrameBorders{};
  }
  const Atom request = XInternAtom(x->display, "_NET_REQUEST_FRAME_EXTENTS", False);
  const std::vector<unsigned long> supported = Property(x->display, x->root, "_NET_SUPPORTED", XA_ATOM);
  if (std::ranges::find(supported, request) == supported.end()) {
    return std::nullopt;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x->window;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  XSendEvent(x->display, x->root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
  XFlush(x->display);
  // The answer is the property set on the window, which takes a window manager a few
  // milliseconds, more on a busy machine; one that does not answer soon is not waited for.
  return FrameExtents(*x, std::chrono::seconds(1));
}

std::optional<FrameBorders> X11ShownFrameBorders(SDL_Window* window) {
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x || !WindowManagerRuns(*x)) {
    return std::nullopt;
  }
  const std::vector<unsigned long> supported = Property(x->display, x->root, "_NET_SUPPORTED", XA_ATOM);
  if (std::ranges::find(supported, XInternAtom(x->display, "_NET_FRAME_EXTENTS", False)) == supported.end()) {
    return std::nullopt;
  }
  // Set as the window manager takes the window in, before or just after it shows it.
  return FrameExtents(*x, std::chrono::milliseconds(500));
}

}  // namespace platform
