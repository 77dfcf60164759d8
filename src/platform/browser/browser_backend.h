#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/scaler/screen_scaler.h"

namespace platform {

// A web page: a canvas shows the screen, the page's key and pointer events are the
// keyboard and the mouse, and a sleep gives the page back to the browser until an event
// or its time comes. There is no terminal: console text goes to the page, and a console
// line finds its input at an end at once.
class BrowserBackend final : public Backend {
 public:
  BrowserBackend();
  ~BrowserBackend() override;

  [[nodiscard]] bool HasMouse() const override { return true; }
  bool OpenDisplay() override;
  bool ShowScreen() override;
  void CloseScreen() override;
  bool TakeInput(Devices& devices) override;
  bool Sleep(std::optional<Clock::time_point> deadline, Devices& devices) override;
  [[nodiscard]] std::chrono::microseconds TimeOfDay() override;
  [[nodiscard]] Clock::duration RefreshInterval() override;
  void Present(const VideoMemory& video, const ScreenBox& changed) override;
  void ShowCursor(bool visible) override;
  void PresentText(const std::vector<std::string>& lines, bool lineAwaited) override;
  Failure WriteConsole(std::string_view text) override;
  Failure ReadConsoleLine() override;
  void Report(std::string_view line) override;
  std::unique_ptr<speech::Voice> OpenVoice() override;

 private:
  // Takes the page's next event into the devices; false when there was none.
  bool TakeEvent(Devices& devices);
  void Resize(int width, int height, Devices& devices);

  // The canvas's pixels as it takes them (red, green, blue and opacity bytes), `width_`
  // a row, and how the screen sits in them. Until the page tells its size, the canvas
  // is the screen's size.
  static constexpr std::uint32_t OpaqueBlack = 0xFF000000U;
  std::vector<std::uint32_t> picture_ =
      std::vector<std::uint32_t>(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, OpaqueBlack);
  int width_ = ScreenWidth;
  ScreenScaler scaler_;
  // The whole canvas is shown anew at the next present, the black around the screen too.
  bool wholePicture_ = true;
};

// Tells the page that the program has ended, and how.
void ReportProgramEnd(int exitCode);
// Whether the page starts the program reading aloud: its counterpart of --read-aloud.
bool PageAsksToReadAloud();

}  // namespace platform
