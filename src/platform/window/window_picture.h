#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The window's pixels as a present draws them: 32 bits a pixel, eight bits a channel, in
// the display's own pixels. On X that is the window's own surface, so that a present
// sends the server only what changed. Elsewhere (Wayland) it is a texture of the
// window's size in pixels: the window library's surface there counts in the desktop's
// units, which a scaled desktop enlarges, blurred.
class WindowPicture {
 public:
  explicit WindowPicture(SDL_Window* window);
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;
  ~WindowPicture();

  struct Canvas {
    std::uint32_t* pixels;
    int pitch;  // values a row
    int width;
    int height;
    const SDL_PixelFormat* format;
  };
  // The window's pixels to draw into now, as they were left; nothing when the window
  // cannot be drawn.
  std::optional<Canvas> Open();
  // Shows what was drawn since Open: the `changed` part (nothing if it is empty), or with
  // nullptr all of it.
  void Show(const SDL_Rect* changed);

 private:
  struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  std::optional<Canvas> OpenSurface();
  void ShowSurface(const SDL_Rect* changed);
  std::optional<Canvas> OpenTexture();
  void ShowTexture(const SDL_Rect* changed);

  SDL_Window* window_;
  SDL_Point size_{0, 0};
  // On X: where the picture is drawn when the window's pixels are not laid out so.
  std::unique_ptr<SDL_Surface, FreeSurface> shadow_;
  SDL_Surface* locked_ = nullptr;
  // Elsewhere: the texture and the pixels it is filled from.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_PixelFormat* textureFormat_ = nullptr;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
