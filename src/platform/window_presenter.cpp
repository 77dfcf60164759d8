/*
 * Puts the video memory on a desktop window, at most once per display refresh. Open builds the
 * hidden window, renderer and texture, and nothing is presented until Show has set the refresh
 * interval. From then on a present is pending while the video memory's change count differs from
 * the one last converted, or while a redraw is asked for. The caller drives it all by calling
 * PresentIfDue, and learns from PendingPresentAt how long it may sleep.
 */
#include "platform/window_presenter.h"

#include <algorithm>

#include "platform/screen_conversion.h"
#include "platform/video_memory.h"

namespace platform {

namespace {

constexpr int UnknownRefreshRate = 60;

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::Open() {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w < ScreenWidth || desktop.h < ScreenHeight) {
    return nullptr;
  }
  SDL_Rect usable{0, 0, desktop.w, desktop.h};
  SDL_GetDisplayUsableBounds(0, &usable);
  // The division drops the remainder: a usable area of 1920x1040 gives min(3, 2) = 2, a window of
  // 1280x960. The 1 is for panels that leave less room than one screen.
  const int scale = std::max(1, std::min(usable.w / ScreenWidth, usable.h / ScreenHeight));

  std::unique_ptr<WindowPresenter> presenter(new WindowPresenter());
  // Made at its final size and hidden until the renderer exists: making the renderer may
  // replace the window, and a window resized before its first frame can show that frame
  // at the old size (seen with Mesa's software GL under Xvfb).
  presenter->window_.reset(SDL_CreateWindow("Tobbel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            ScreenWidth * scale, ScreenHeight * scale,
                                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
  if (!presenter->window_) {
    return nullptr;
  }
  SDL_SetWindowMinimumSize(presenter->window_.get(), ScreenWidth, ScreenHeight);
  presenter->renderer_.reset(SDL_CreateRenderer(presenter->window_.get(), -1, 0));
  if (!presenter->renderer_) {
    return nullptr;
  }
  SDL_Renderer* renderer = presenter->renderer_.get();
  // The logical size also makes SDL report mouse positions in screen pixels, which WindowMachine
  // passes on as they are.
  if (SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight) != 0 ||
      SDL_RenderSetIntegerScale(renderer, SDL_TRUE) != 0) {
    return nullptr;
  }
  presenter->texture_.reset(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight));
  if (!presenter->texture_) {
    return nullptr;
  }
  return presenter;
}

WindowPresenter::~WindowPresenter() = default;

void WindowPresenter::Show() {
  SDL_Window* window = window_.get();
  SDL_DisplayMode mode{};
  // SDL gives a negative display index on failure and a refresh rate of 0 when it is unknown;
  // either way the divisor below stays above zero.
  const int refreshRate =
      SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : UnknownRefreshRate;
  refreshInterval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / refreshRate;

  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  shown_ = true;
  // Whatever the video memory holds goes out with the first present.
  presentedChangeCount_ = Video().changeCount - 1;
  lastPresent_ = Clock::time_point{};
}

void WindowPresenter::ToggleFullScreen() {
  SDL_Window* window = window_.get();
  const bool fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, fullScreen ? 0 : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
  redrawNeeded_ = true;
}

bool WindowPresenter::PresentPending() const {
  // Tested for difference, not order, so the count of one less that Show stores works even where
  // it wraps below zero.
  return shown_ && (redrawNeeded_ || Video().changeCount != presentedChangeCount_);
}

void WindowPresenter::PresentIfDue(Clock::time_point now) {
  if (PresentPending() && now >= lastPresent_ + refreshInterval_) {
    Present(now);
  }
}

std::optional<WindowPresenter::Clock::time_point> WindowPresenter::PendingPresentAt() const {
  if (!PresentPending()) {
    return std::nullopt;
  }
  // Keep this the same sum that PresentIfDue tests: SleepUntil calls that as soon as this time is
  // reached and then loops, so a later limit there would make it spin.
  return lastPresent_ + refreshInterval_;
}

void WindowPresenter::Present(Clock::time_point now) {
  const VideoMemory& video = Video();
  // For a redraw alone the texture still holds the last frame and is copied again without
  // converting.
  if (video.changeCount != presentedChangeCount_) {
    void* pixels = nullptr;
    int pitch = 0;
    // When the lock fails the count stays behind, so the present remains pending and the
    // conversion is tried again after the next interval.
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) == 0) {
      ConvertScreen(video, pixels, pitch);
      SDL_UnlockTexture(texture_.get());
      presentedChangeCount_ = video.changeCount;
    }
  }
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // Clearing blackens the bars around the letterboxed screen, which the copy does not cover.
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer);
  lastPresent_ = now;
  redrawNeeded_ = false;
}

void WindowPresenter::ShowCursor(bool visible) {
  // An empty cursorShown_ differs from both values, so the first call always reaches SDL; later
  // calls do so only on a change.
  if (cursorShown_ != visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = visible;
  }
}

}  // namespace platform
