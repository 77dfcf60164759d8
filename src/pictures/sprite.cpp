#include "pictures/sprite.h"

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
// plane, 0xFF where the key's bit is clear, so that agreement becomes a set bit.
struct KeyFlips {
  std::uint8_t enabled;
  std::array<std::uint8_t, 4> flip;
};

KeyFlips FlipsOf(int key) {
  const auto clearBit = [](bool set) { return static_cast<std::uint8_t>(set ? 0x00 : 0xFF); };
  return {static_cast<std::uint8_t>(key <= 0 ? 0x00 : 0xFF),
          {clearBit(key >= 8), clearBit((key & 4) != 0), clearBit((key & 2) != 0), clearBit((key & 1) != 0)}};
}

template <typename Word>
Word Load(const std::uint8_t* at) {
  Word word = 0;
  std::memcpy(&word, at, sizeof(Word));
  return word;
}

// The byte columns from j on, sizeof(Word) of them at once: the mask, then each plane's
// bytes from the picture where it is clear and from the screen where it is set.
template <typename Word>
void MergeColumns(const std::uint8_t* picture, std::uint8_t* work, int n, int j, const KeyFlips& key) {
  constexpr Word EveryByteOne = static_cast<Word>(static_cast<Word>(~Word{0}) / 0xFF);
  const auto spread = [](std::uint8_t byte) { return static_cast<Word>(byte * EveryByteOne); };
  const auto mask = static_cast<Word>(spread(key.enabled) & (Load<Word>(picture + j) ^ spread(key.flip[0])) &
                                      (Load<Word>(picture + n + j) ^ spread(key.flip[1])) &
                                      (Load<Word>(picture + 2 * n + j) ^ spread(key.flip[2])) &
                                      (Load<Word>(picture + 3 * n + j) ^ spread(key.flip[3])));
  for (int plane = 0; plane < 4; ++plane) {
    const int at = plane * n + j;
    const auto merged = static_cast<Word>((Load<Word>(picture + at) & ~mask) | (Load<Word>(work + at) & mask));
    std::memcpy(work + at, &merged, sizeof(Word));
  }
}

// One pixel row: n byte columns of four plane rows each, merged in place into `work`,
// in the widest steps that fit.
void MergeRow(const std::uint8_t* picture, std::uint8_t* work, int n, const KeyFlips& key) {
  int j = 0;
  for (; j + 8 <= n; j += 8) {
    MergeColumns<std::uint64_t>(picture, work, n, j, key);
  }
  if (j + 4 <= n) {
    MergeColumns<std::uint32_t>(picture, work, n, j, key);
    j += 4;
  }
  if (j + 2 <= n) {
    MergeColumns<std::uint16_t>(picture, work, n, j, key);
    j += 2;
  }
  if (j < n) {
    MergeColumns<std::uint8_t>(picture, work, n, j, key);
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

  const int n = w1 / 8 + 1;
  const KeyFlips flips = FlipsOf(key);
  for (int r = 0; r <= h1; ++r) {
    MergeRow(picture + 4 + 4 * n * r, work.get() + 4 + 4 * n * r, n, flips);
  }

  graphics::PutImage(x, y, work.get(), graphics::CopyPut);
}

}  // namespace pictures
