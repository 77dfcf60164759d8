#include "mutter_harness.h"

#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace window_test {

namespace {

constexpr const char* Socket = "tobbel-gnome";

}  // namespace

HeadlessMutter::HeadlessMutter(int width, int height) {
  std::vector<std::string> environment = session_.Environment();
  environment.insert(environment.end(), {"DISPLAY", "WAYLAND_DISPLAY"});
  mutter_ = std::make_unique<Process>(
      "mutter", environment, StandardOutput::Collected,
      std::vector<std::string>{"--headless", "--wayland", "--no-x11",
                               "--virtual-monitor=" + std::to_string(width) + "x" + std::to_string(height),
                               std::string("--wayland-display=") + Socket});
  // Clients that connect once the socket is there wait for it to take them.
  const std::filesystem::path socket = std::filesystem::path(session_.RuntimeDirectory()) / Socket;
  if (!WaitUntil([&] { return std::filesystem::exists(socket) || !mutter_->Running(); }, milliseconds(15'000)) ||
      !mutter_->Running()) {
    throw std::runtime_error("mutter did not start (is the mutter package installed?): " + mutter_->Errors());
  }
}

HeadlessMutter::~HeadlessMutter() { mutter_.reset(); }

std::vector<std::string> HeadlessMutter::TracedClientEnvironment() const {
  std::vector<std::string> environment = session_.Environment();
  // As for weston: a sanitized game's leaks are looked for on X.
  environment.insert(environment.end(), {std::string("WAYLAND_DISPLAY=") + Socket, "WAYLAND_DEBUG=1", "DISPLAY",
                                         "SDL_VIDEODRIVER", "ASAN_OPTIONS=detect_leaks=0"});
  return environment;
}

TracedMinimum TraceMinimum(const std::string& trace) {
  // The requests a client sends are marked " -> ".
  static const std::regex toplevelMade(
      R"(-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@\d+, (wl_surface@\d+)\))");
  static const std::regex toplevelNamed(R"(-> xdg_surface@\d+\.get_toplevel\(new id (xdg_toplevel@\d+)\))");
  static const std::regex minimumAsked(R"(-> (xdg_toplevel@\d+)\.set_min_size\((\d+), (\d+)\))");
  static const std::regex pictureAttached(R"(-> (wl_surface@\d+)\.attach\(wl_buffer@)");
  TracedMinimum traced;
  std::string surface;
  std::string toplevel;
  std::optional<MinimumSize> last;
  std::istringstream lines(trace);
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, toplevelMade)) {
      surface = match[1];
    } else if (std::regex_search(line, match, toplevelNamed)) {
      toplevel = match[1];
    } else if (std::regex_search(line, match, minimumAsked) && match[1] == toplevel) {
      last = MinimumSize{std::stoi(match[2]), std::stoi(match[3])};
      if (traced.shown) {
        traced.since.push_back(*last);
      }
    } else if (std::regex_search(line, match, pictureAttached) && match[1] == surface && !traced.shown) {
      traced.shown = true;
      traced.atFirstPicture = last;
    }
  }
  return traced;
}

}  // namespace window_test
