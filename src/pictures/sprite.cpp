#include "pictures/sprite.h"

#include <memory>

#include "graphics/graph.h"

namespace pictures {

bool MovingSprite = false;
std::vector<std::uint8_t> SavedBackground;
std::int16_t SavedX = 0;
std::int16_t SavedY = 0;

void InitSpriteDrawer() {
  MovingSprite = false;
  SavedBackground.clear();
  SavedBackground.shrink_to_fit();
  SavedX = 0;
  SavedY = 0;
}

namespace {

std::uint16_t HeaderWord(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

// Set where the picture's pixel has the transparent colour: each plane byte (or its
// inverse, where the key's bit is clear) must agree with the key's bit.
std::uint8_t TransparencyMask(int key, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3, std::uint8_t p4) {
  if (key <= 0) {
    return 0;
  }
  const auto agree = [](bool bitSet, std::uint8_t plane) {
    return bitSet ? plane : static_cast<std::uint8_t>(~plane);
  };
  return static_cast<std::uint8_t>(agree(key >= 8, p1) & agree((key & 4) != 0, p2) & agree((key & 2) != 0, p3) &
                                   agree((key & 1) != 0, p4));
}

}  // namespace

void DrawSprite(std::int16_t key, std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  if (picture == nullptr) {
    return;
  }
  const int w1 = HeaderWord(picture);
  const int h1 = HeaderWord(picture + 2);
  const std::uint16_t size = graphics::ImageSize(0, 0, w1, h1);

  if (MovingSprite) {
    if (SavedBackground.empty()) {
      SavedBackground.resize(size);
    } else {
      graphics::PutImage(SavedX, SavedY, SavedBackground.data(), graphics::CopyPut);
      // A larger picture than the first one in this mode gets a larger buffer, never an overflow.
      if (SavedBackground.size() < size) {
        SavedBackground.resize(size);
      }
    }
    graphics::GetImage(x, y, x + w1, y + h1, SavedBackground.data());
    SavedX = x;
    SavedY = y;
  }

  const std::unique_ptr<std::uint8_t[]> work = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  graphics::GetImage(x, y, x + w1, y + h1, work.get());

  const int n = w1 / 8 + 1;
  for (int r = 0; r <= h1; ++r) {
    const std::uint8_t* p = picture + 4 + 4 * n * r;
    std::uint8_t* w = work.get() + 4 + 4 * n * r;
    for (int j = 0; j < n; ++j) {
      const std::uint8_t mask = TransparencyMask(key, p[j], p[n + j], p[2 * n + j], p[3 * n + j]);
      for (int plane = 0; plane < 4; ++plane) {
        const int at = plane * n + j;
        w[at] = static_cast<std::uint8_t>((p[at] & ~mask) | (w[at] & mask));
      }
    }
  }

  graphics::PutImage(x, y, work.get(), graphics::CopyPut);
}

}  // namespace pictures
