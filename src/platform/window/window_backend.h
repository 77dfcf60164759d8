#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/scaler/screen_scaler.h"

namespace platform {

// What the player may choose about the window, and what it shows of the game.
struct WindowOptions {
  // How the screen fills the window at first; a key switches it while playing.
  ScreenFit fit = ScreenFit::WholePixelsOrAspect;
  // The window's icon, `iconSize` squared pixels as 0xAARRGGBB, row by row; none when
  // empty.
  int iconSize = 0;
  std::vector<std::uint32_t> icon;
};

// The desktop: a window shows the screen, its events are the keyboard and the mouse,
// the terminal is the text console, and the terminal's signals are console breaks (a
// termination or hang-up ends the game at once, as closing the window does).
class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(WindowOptions options = {});
  ~WindowBackend() override;

  [[nodiscard]] bool HasMouse() const override { return true; }
  bool OpenDisplay() override;
  bool ShowScreen() override;
  void CloseScreen() override;
  bool TakeInput(Devices& devices) override;
  bool Sleep(std::optional<Clock::time_point> deadline, Devices& devices) override;
  [[nodiscard]] Clock::duration RefreshInterval() override;
  void Present(const VideoMemory& video, const ScreenBox& changed) override;
  void ShowCursor(bool visible) override;
  Failure WriteConsole(std::string_view text) override;
  Failure ReadConsoleLine() override;
  void Report(std::string_view line) override;
  std::unique_ptr<speech::Voice> OpenVoice() override;

 private:
  // The open window, and how the screen sits in it.
  struct Window;
  WindowOptions options_;
  std::unique_ptr<Window> window_;
};

}  // namespace platform
