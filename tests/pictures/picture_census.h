#pragma once

#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"

// How many pixels of each palette entry the pictures are meant to have, and how far a
// picture's own counts lie from them.
namespace pictures::census {

struct Census {
  std::string_view name;
  std::span<const std::uint8_t> block;
  std::array<int, 16> expected;  // pixels per palette entry 0-15; entry 7 is transparent
};

inline const std::vector<Census>& Pictures() {
  static const std::vector<Census> table = {
      {"BodyPicture", BodyPicture, {629, 0, 1051, 0, 1963, 2609, 0, 9089, 0, 0, 0, 16, 29, 0, 0, 214}},
      {"HeadFrame0", HeadFrame0, {383, 0, 0, 17, 431, 791, 0, 1457, 0, 0, 0, 0, 0, 0, 0, 80}},
      {"HeadFrame1", HeadFrame1, {383, 0, 0, 16, 431, 793, 0, 1457, 0, 0, 0, 0, 0, 0, 0, 79}},
      {"HeadFrame2", HeadFrame2, {337, 0, 0, 28, 433, 858, 0, 1772, 0, 0, 0, 0, 0, 0, 0, 55}},
      {"HeadFrame3", HeadFrame3, {345, 0, 0, 31, 428, 885, 0, 2395, 0, 0, 0, 0, 0, 0, 0, 47}},
      {"HeadFrame4", HeadFrame4, {394, 0, 0, 35, 424, 866, 0, 2611, 0, 0, 0, 0, 0, 0, 0, 44}},
      {"HeadFrame5", HeadFrame5, {446, 0, 0, 40, 420, 875, 0, 3445, 0, 0, 0, 0, 0, 0, 0, 39}},
      {"HeadFrame6", HeadFrame6, {497, 0, 0, 38, 415, 852, 0, 3667, 0, 0, 0, 0, 0, 0, 0, 39}},
      {"NoseSegment", NoseSegment, {0, 0, 0, 25, 0, 89, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"LeafyNoseSegment", LeafyNoseSegment, {0, 0, 16, 21, 0, 93, 0, 389, 0, 0, 33, 0, 0, 0, 0, 0}},
      {"BirdPicture", BirdPicture, {0, 0, 0, 27, 3, 6, 82, 221, 0, 1, 0, 35, 0, 0, 0, 0}},
  };
  return table;
}

inline std::array<int, 16> Counts(std::span<const std::uint8_t> block) {
  const PictureReader picture{block};
  std::array<int, 16> counts{};
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      ++counts[static_cast<std::size_t>(picture.At(x, y))];
    }
  }
  return counts;
}

inline int Visible(const std::array<int, 16>& counts) {
  int visible = 0;
  for (std::size_t entry = 0; entry < counts.size(); ++entry) {
    visible += entry == 7 ? 0 : counts[entry];
  }
  return visible;
}

// Half the summed differences of the visible entries' counts, as a share of the
// expected visible pixels: the share of pixels that would have to change colour.
inline double Distance(const std::array<int, 16>& counts, const std::array<int, 16>& expected) {
  int differences = 0;
  for (std::size_t entry = 0; entry < counts.size(); ++entry) {
    differences += entry == 7 ? 0 : std::abs(counts[entry] - expected[entry]);
  }
  return differences / 2.0 / Visible(expected);
}

}  // namespace pictures::census
