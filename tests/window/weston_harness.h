#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window_harness.h"

namespace window_test {

// A Wayland compositor, Debian's weston, showing its output in a window of a private X
// server whose keyboard and pointer are its seat, so that xdotool on the X server plays
// a Wayland program. (Its headless backend has no seat, on which the window library's
// Wayland start crashes.)
class Weston {
 public:
  // An output of width x height in the desktop's units, `scale` display pixels each.
  Weston(int width, int height, int scale);
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;
  ~Weston();

  [[nodiscard]] const std::string& Display() const { return server_.Display(); }
  // What a program needs in its environment to open its window here rather than on X.
  [[nodiscard]] std::vector<std::string> ClientEnvironment() const;
  // The output as it shows now, and its size, in display pixels.
  std::optional<Image> CaptureOutput() { return display_->CaptureWindow(output_); }
  std::optional<Colour> OutputColour(int x, int y) { return display_->PixelColour(output_, x, y); }
  [[nodiscard]] Size OutputSize() const { return size_; }

 private:
  XServer server_;
  Size size_;
  std::string runtimeDirectory_;
  std::string socket_;
  std::unique_ptr<Process> weston_;
  std::unique_ptr<XDisplay> display_;
  XDisplay::WindowId output_ = 0;
};

// The game in its window on the compositor, found in the output by the screen's
// background colour.
class WestonGame {
 public:
  WestonGame(Weston& weston, const std::string& path);

  // The first question is on the screen: its first answer box shows light red. The
  // screen is then found where the compositor put the window, and the pointer is moved
  // out of the way (the compositor may draw it there a moment longer).
  [[nodiscard]] bool WaitUntilReady();
  // Where the screen is in the output, in display pixels.
  [[nodiscard]] const Area& Screen() const { return screen_; }
  [[nodiscard]] int Scale() const { return screen_.width / 640; }
  // The output pixel in the middle of a screen pixel.
  [[nodiscard]] int OutputX(int x) const { return screen_.x + (2 * x + 1) * screen_.width / 1280; }
  [[nodiscard]] int OutputY(int y) const { return screen_.y + (2 * y + 1) * screen_.height / 960; }
  std::optional<Colour> ScreenColour(int x, int y);
  void ClickScreen(int x, int y);
  // Clicks a point of the output, in display pixels.
  void ClickOutput(int x, int y);
  void PressKeys(const std::vector<std::string>& keys);
  Process& Game() { return *game_; }

 private:
  Weston& weston_;
  std::unique_ptr<Process> game_;
  Area screen_{0, 0, 0, 0};
};

}  // namespace window_test
