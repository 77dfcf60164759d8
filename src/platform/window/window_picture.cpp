/*
 * Hands out a block of 32-bit pixels to draw into, then puts it on the window, by one of two
 * paths: a renderer with a streaming texture, or the window's surface. The constructor settles the
 * path once, and from then on whether there is a renderer decides it. Each Open is to be followed
 * by Show, which releases the lock Open may have taken. Both paths keep in `size_` the size they
 * last prepared for, and rebuild their buffers when it changes.
 */
#include "platform/window/window_picture.h"

#include <string_view>
#include <utility>

namespace platform {

namespace {

// Four bytes a pixel, each channel a byte of its own.
bool BytesPerChannel(const SDL_PixelFormat& format) {
  // A loss of 0 means the channel keeps all eight bits, and a shift divisible by 8 puts it on a
  // byte boundary: shifts of 16, 8 and 0 pass, a two-byte 5-6-5 format does not.
  return format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0 &&
         format.Rshift % 8 == 0 && format.Gshift % 8 == 0 && format.Bshift % 8 == 0;
}

}  // namespace

WindowPicture::WindowPicture(SDL_Window* window) : window_(window) {
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "wayland") {
    return;
  }
  // If this fails, `renderer_` stays null and the surface path serves here too.
  renderer_ = SDL_CreateRenderer(window, -1, 0);
  textureFormat_ = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
}

WindowPicture::~WindowPicture() {
  // The texture goes before its renderer, which would otherwise free it first and leave this
  // pointer dangling.
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (textureFormat_ != nullptr) {
    SDL_FreeFormat(textureFormat_);
  }
}

std::optional<WindowPicture::Canvas> WindowPicture::Open() {
  return renderer_ != nullptr ? OpenTexture() : OpenSurface();
}

void WindowPicture::Show(const SDL_Rect* changed) {
  // Unlocked before the test for an empty change, so that a present with nothing to show still
  // releases the surface.
  if (locked_ != nullptr) {
    SDL_UnlockSurface(std::exchange(locked_, nullptr));
  }
  if (changed != nullptr && (changed->w <= 0 || changed->h <= 0)) {
    return;
  }
  if (renderer_ != nullptr) {
    ShowTexture(changed);
  } else {
    ShowSurface(changed);
  }
}

std::optional<WindowPicture::Canvas> WindowPicture::OpenSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return std::nullopt;
  }
  if (surface->w != size_.x || surface->h != size_.y) {
    size_ = {surface->w, surface->h};
    shadow_.reset();
    if (!BytesPerChannel(*surface->format)) {
      shadow_.reset(SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, SDL_PIXELFORMAT_ARGB8888));
      // Every pixel is opaque: copied, not blended.
      if (shadow_) {
        SDL_SetSurfaceBlendMode(shadow_.get(), SDL_BLENDMODE_NONE);
      }
    }
  }
  SDL_Surface* canvas = shadow_ ? shadow_.get() : surface;
  if (canvas == nullptr || (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0)) {
    return std::nullopt;
  }
  locked_ = SDL_MUSTLOCK(canvas) ? canvas : nullptr;
  // The surface counts its pitch in bytes, the canvas in pixels: 2560 becomes 640.
  return Canvas{static_cast<std::uint32_t*>(canvas->pixels), canvas->pitch / 4, canvas->w, canvas->h, canvas->format};
}

void WindowPicture::ShowSurface(const SDL_Rect* changed) {
  if (shadow_) {
    SDL_Rect area = changed != nullptr ? *changed : SDL_Rect{0, 0, size_.x, size_.y};
    SDL_BlitSurface(shadow_.get(), &area, SDL_GetWindowSurface(window_), &area);
  }
  if (changed == nullptr) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, changed, 1);
  }
}

std::optional<WindowPicture::Canvas> WindowPicture::OpenTexture() {
  SDL_Point size{0, 0};
  if (SDL_GetRendererOutputSize(renderer_, &size.x, &size.y) != 0 || size.x <= 0 || size.y <= 0) {
    return std::nullopt;
  }
  // A missing texture counts as a change, so a failed creation is tried again at the next Open.
  if (size.x != size_.x || size.y != size_.y || texture_ == nullptr) {
    if (texture_ != nullptr) {
      SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    if (texture_ == nullptr) {
      return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    size_ = size;
    pixels_.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);
    // A size the window was given before it showed reaches the renderer's drawing area
    // only with an event that may not have come yet.
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  return Canvas{pixels_.data(), size_.x, size_.x, size_.y, textureFormat_};
}

void WindowPicture::ShowTexture(const SDL_Rect* changed) {
  const SDL_Rect area = changed != nullptr ? *changed : SDL_Rect{0, 0, size_.x, size_.y};
  // With a width of 640, an area at x 5, y 2 starts 2 * 640 + 5 = 1285 pixels in; rows stay 2560
  // bytes apart however narrow the area.
  SDL_UpdateTexture(texture_, &area, pixels_.data() + static_cast<std::ptrdiff_t>(area.y) * size_.x + area.x,
                    size_.x * 4);
  // What a present leaves behind is undefined: every frame copies the whole texture.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
