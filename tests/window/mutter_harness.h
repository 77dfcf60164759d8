#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session_bus.h"
#include "window_harness.h"

namespace window_test {

// GNOME's compositor, Debian's mutter, on Wayland without any screen (one virtual
// monitor), in a session of its own: what a program asks of a GNOME desktop, as the
// protocol shows it, without a display to look at.
class HeadlessMutter {
 public:
  HeadlessMutter(int width, int height);
  HeadlessMutter(const HeadlessMutter&) = delete;
  HeadlessMutter& operator=(const HeadlessMutter&) = delete;
  ~HeadlessMutter();

  // What a program needs in its environment to open its window here, with every request
  // and event it exchanges with the compositor written to its error output.
  [[nodiscard]] std::vector<std::string> TracedClientEnvironment() const;

 private:
  SessionBus session_;
  std::unique_ptr<Process> mutter_;
};

struct MinimumSize {
  int width;
  int height;
};

// What a program's trace of its Wayland protocol (WAYLAND_DEBUG=1) shows of its
// top-level window's smallest size.
struct TracedMinimum {
  // Whether the window's surface has shown a picture yet.
  bool shown = false;
  // The last smallest size asked before that picture, if one was.
  std::optional<MinimumSize> atFirstPicture;
  // Every smallest size asked since.
  std::vector<MinimumSize> since;
};
TracedMinimum TraceMinimum(const std::string& trace);

}  // namespace window_test
