#pragma once

#include <memory>
#include <string>
#include <vector>

#include "window_harness.h"

namespace window_test {

// A desktop session's own runtime folder with a D-Bus session bus in it, for as long as
// this lives, as a desktop's compositor or window manager expects to find them. Private to
// the test, so that nothing it starts reaches the machine's own bus or starts one of its
// own that would outlive the test.
class SessionBus {
 public:
  SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;
  ~SessionBus();

  [[nodiscard]] const std::string& RuntimeDirectory() const { return runtimeDirectory_; }
  // XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS, as Process takes them.
  [[nodiscard]] std::vector<std::string> Environment() const;

 private:
  std::string runtimeDirectory_;
  std::string address_;
  std::unique_ptr<Process> daemon_;
};

}  // namespace window_test
