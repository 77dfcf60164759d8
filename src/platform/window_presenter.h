#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// The window that shows the video memory: 640x480 screen pixels as whole square
// pixels, scaled and letterboxed to whatever size the window has. The screen is turned
// into colours through the palette and the DAC each time it is presented.
class WindowPresenter {
 public:
  using Clock = std::chrono::steady_clock;

  // The window, still hidden, at the largest whole multiple of the screen that fits the
  // desktop's usable area, with its renderer and screen texture; nullptr when the desktop
  // is smaller than the screen or any of them cannot be made.
  static std::unique_ptr<WindowPresenter> Open();

  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;
  ~WindowPresenter();

  // Shows the window; the first present shows what the video memory holds.
  void Show();
  void ToggleFullScreen();
  // The window lost what it showed (uncovered, resized): show the last frame again.
  void Redraw() { redrawNeeded_ = true; }

  // Presents when the video memory changed since the last present, or a redraw is
  // needed, and a display refresh has passed since the last present.
  void PresentIfDue(Clock::time_point now);
  // When a present that waits for the next refresh may go out; nothing when none waits.
  [[nodiscard]] std::optional<Clock::time_point> PendingPresentAt() const;

  void ShowCursor(bool visible);

 private:
  struct Destroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };

  WindowPresenter() = default;
  [[nodiscard]] bool PresentPending() const;
  void Present(Clock::time_point now);

  // Declared in the order they are made: they are destroyed the other way round.
  std::unique_ptr<SDL_Window, Destroy> window_;
  std::unique_ptr<SDL_Renderer, Destroy> renderer_;
  std::unique_ptr<SDL_Texture, Destroy> texture_;

  bool shown_ = false;
  bool redrawNeeded_ = false;
  std::uint64_t presentedChangeCount_ = 0;
  Clock::time_point lastPresent_{};
  Clock::duration refreshInterval_{};
  std::optional<bool> cursorShown_;
};

}  // namespace platform
