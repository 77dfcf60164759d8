#include "weston_harness.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace window_test {

namespace {

// The box of the output's pixels in the screen's background colours: the screen, whose
// corners show the background.
std::optional<Area> FindScreen(const Image& output) {
  int left = output.width;
  int top = output.height;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < output.height; ++y) {
    for (int x = 0; x < output.width; ++x) {
      if (IsBackgroundColour(output.At(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (right < 0) {
    return std::nullopt;
  }
  return Area{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// The X server's screen has room beside the output's window, for the pointer to come
// into it from.
constexpr int Margin = 16;

Weston::Weston(int width, int height, int scale)
    : server_(width * scale + Margin, height * scale + Margin), size_{width * scale, height * scale} {
  std::string directory = (std::filesystem::temp_directory_path() / "tobbel-wayland-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) {
    throw std::runtime_error("no runtime folder for the compositor");
  }
  runtimeDirectory_ = directory;
  chmod(runtimeDirectory_.c_str(), 0700);
  socket_ = "tobbel-test";
  // Without a panel: the compositor places a new window anywhere on the output, and a
  // panel would hide its title bar now and then. Drawing in software without GL: the GL
  // driver's threads took 5 s to show the desktop here (18 s scaled), pixman 0.7 s.
  const std::string config = runtimeDirectory_ + "/weston.ini";
  std::ofstream(config) << "[core]\nidle-time=0\n[shell]\npanel-position=none\n";
  weston_ = std::make_unique<Process>(
      "weston",
      std::vector<std::string>{"DISPLAY=" + server_.Display(), "XDG_RUNTIME_DIR=" + runtimeDirectory_,
                               "WAYLAND_DISPLAY"},
      StandardOutput::Collected,
      std::vector<std::string>{"--backend=x11-backend.so", "--use-pixman", "--socket=" + socket_,
                               "--width=" + std::to_string(width), "--height=" + std::to_string(height),
                               "--scale=" + std::to_string(scale), "--config=" + config});
  display_ = std::make_unique<XDisplay>(server_.Display());
  const std::optional<XDisplay::WindowId> output =
      display_->WaitForWindow("Weston Compositor - screen0", milliseconds(15'000));
  // Ready once its desktop shows: the output is no longer all one colour.
  const bool ready = output && WaitUntil(
                                   [&] {
                                     const std::optional<Image> image = display_->Capture(*output, 0, 0, 64, 64);
                                     return image && std::ranges::any_of(image->pixels, [&](const Colour& c) {
                                              return !(c == image->pixels.front());
                                            });
                                   },
                                   milliseconds(15'000));
  if (!ready) {
    throw std::runtime_error("weston did not start (is the weston package installed?): " + weston_->Errors());
  }
  output_ = *output;
}

Weston::~Weston() {
  weston_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(runtimeDirectory_, ignored);
}

std::vector<std::string> Weston::ClientEnvironment() const {
  // The libraries a Wayland window loads (the title bar's plugin and its fonts, the GL
  // driver) leave blocks at exit in modules already unloaded, which LeakSanitizer cannot
  // name to suppress: a sanitized game's leaks are looked for on X.
  return {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtimeDirectory_, "DISPLAY", "SDL_VIDEODRIVER",
          "ASAN_OPTIONS=detect_leaks=0"};
}

WestonGame::WestonGame(Weston& weston, const std::string& path) : weston_(weston) {
  // The compositor shows a new window black now and then unless the pointer has come into
  // its output and is over the window: the pointer waits in the output's middle, which
  // the window covers wherever the compositor puts it.
  const Size output = weston_.OutputSize();
  Xdotool(weston_.Display(),
          {"mousemove", std::to_string(output.width + Margin / 2), std::to_string(output.height + Margin / 2), "sleep",
           "0.05", "mousemove", std::to_string(output.width / 2), std::to_string(output.height / 2)});
  game_ = std::make_unique<Process>(path, weston.ClientEnvironment());
}

bool WestonGame::WaitUntilReady() {
  const auto found = [this] {
    return WaitUntil(
        [this] {
          const std::optional<Image> output = weston_.CaptureOutput();
          const std::optional<Area> screen = output ? FindScreen(*output) : std::nullopt;
          if (!screen || screen->width % 640 != 0 || screen->width * 3 != screen->height * 4) {
            return false;
          }
          screen_ = *screen;
          return ScreenColour(support::BoxCentreX, support::BoxCentreY(1)) == LightRed;
        },
        milliseconds(15'000));
  };
  if (!found()) {
    return false;
  }
  // The compositor draws the pointer into its output: it goes out of the way, all of it
  // but its tip beyond the output's corner.
  Xdotool(weston_.Display(), {"mousemove", std::to_string(weston_.OutputSize().width - 1),
                              std::to_string(weston_.OutputSize().height - 1)});
  return found();
}

std::optional<Colour> WestonGame::ScreenColour(int x, int y) {
  const int scale = Scale();
  if (scale == 0) {
    return std::nullopt;
  }
  return weston_.OutputColour(screen_.x + x * scale + scale / 2, screen_.y + y * scale + scale / 2);
}

void WestonGame::ClickScreen(int x, int y) {
  const int scale = Scale();
  ClickOutput(screen_.x + x * scale + scale / 2, screen_.y + y * scale + scale / 2);
}

void WestonGame::ClickOutput(int x, int y) {
  // The output's window is at the X server's corner: its pixels are the server's.
  Xdotool(weston_.Display(),
          {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.05", "click", "--delay", "0", "1"});
}

void WestonGame::PressKeys(const std::vector<std::string>& keys) {
  // The X server gives the keys to the window under the pointer: the output's.
  Xdotool(weston_.Display(),
          {"mousemove", std::to_string(screen_.x + screen_.width / 2), std::to_string(screen_.y + screen_.height / 2)});
  window_test::PressKeys(weston_.Display(), keys);
}

}  // namespace window_test
