#include "pictures/sprite.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// The mask is set where the picture's pixel has the transparent colour: where each of
// its four plane bytes agrees with the key's bit for that plane. `flip` holds, for each
// plane, every byte 0xFF where the key's bit is clear, so that agreement becomes a set
// bit; `enabled` is 0 when nothing is transparent.
struct KeyFlips {
  std::uint64_t enabled;
  std::array<std::uint64_t, 4> flip;
};

KeyFlips FlipsOf(int key) {
  const auto clearBit = [](bool set) { return set ? std::uint64_t{0} : ~std::uint64_t{0}; };
  return {key <= 0 ? 0 : ~std::uint64_t{0},
          {clearBit(key >= 8), clearBit((key & 4) != 0), clearBit((key & 2) != 0), clearBit((key & 1) != 0)}};
}

template <typename Word>
Word Load(const std::uint8_t* at) {
  Word word = 0;
  std::memcpy(&word, at, sizeof(Word));
  return word;
}

// The byte columns j to j + sizeof(Word) - 1 of one pixel row: the mask, then each
// plane's bytes from the picture where it is clear and from the screen where it is set.
template <typename Word>
void MergeColumns(const std::uint8_t* picture, std::uint8_t* work, int n, int j, const KeyFlips& key) {
  const auto p0 = Load<Word>(picture + j);
  const auto p1 = Load<Word>(picture + n + j);
  const auto p2 = Load<Word>(picture + 2 * n + j);
  const auto p3 = Load<Word>(picture + 3 * n + j);
  const auto mask = static_cast<Word>(key.enabled & (p0 ^ key.flip[0]) & (p1 ^ key.flip[1]) & (p2 ^ key.flip[2]) &
                                      (p3 ^ key.flip[3]));
  const auto merge = [mask](std::uint8_t* at, Word pictureBytes) {
    const auto merged = static_cast<Word>((pictureBytes & ~mask) | (Load<Word>(at) & mask));
    std::memcpy(at, &merged, sizeof(Word));
  };
  merge(work + j, p0);
  merge(work + n + j, p1);
  merge(work + 2 * n + j, p2);
  merge(work + 3 * n + j, p3);
}

// The pixel rows of n byte columns each, in words as wide as a row allows. A last word
// that does not fit is moved back to end at the row's end: merging a column twice gives
// what merging it once did.
template <typename Word>
void MergeRowsIn(const std::uint8_t* picture, std::uint8_t* work, int n, int rows, const KeyFlips& key) {
  constexpr int Columns = sizeof(Word);
  for (int r = 0; r < rows; ++r, picture += 4 * n, work += 4 * n) {
    for (int j = 0; j < n; j += Columns) {
      MergeColumns<Word>(picture, work, n, std::min(j, n - Columns), key);
    }
  }
}

void MergeRows(const std::uint8_t* picture, std::uint8_t* work, int n, int rows, const KeyFlips& key) {
  if (n >= 8) {
    MergeRowsIn<std::uint64_t>(picture, work, n, rows, key);
  } else if (n >= 4) {
    MergeRowsIn<std::uint32_t>(picture, work, n, rows, key);
  } else if (n >= 2) {
    MergeRowsIn<std::uint16_t>(picture, work, n, rows, key);
  } else {
    MergeRowsIn<std::uint8_t>(picture, work, n, rows, key);
  }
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

  // Left uninitialised: GetImage fills all of it.
  const std::unique_ptr<std::uint8_t[]> work(new std::uint8_t[size]);
  graphics::GetImage(x, y, x + w1, y + h1, work.get());

  MergeRows(picture + 4, work.get() + 4, w1 / 8 + 1, h1 + 1, FlipsOf(key));

  graphics::PutImage(x, y, work.get(), graphics::CopyPut);
}

}  // namespace pictures
