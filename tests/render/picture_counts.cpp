// Prints each picture's pixels per palette entry beside the counts it is meant to have,
// with its distance from them and its visible pixels: picture_counts
#include <cstdio>

#include "pictures/picture_census.h"

int main() {
  using namespace pictures::census;
  for (const Census& picture : Pictures()) {
    const std::array<int, 16> counts = Counts(picture.block);
    std::printf("%-17s visible %5d of %5d (%+5.1f %%)  distance %4.1f %% ", picture.name.data(), Visible(counts),
                Visible(picture.expected),
                100.0 * (Visible(counts) - Visible(picture.expected)) / Visible(picture.expected),
                100.0 * Distance(counts, picture.expected));
    for (std::size_t entry = 0; entry < counts.size(); ++entry) {
      if (entry != 7 && (counts[entry] != 0 || picture.expected[entry] != 0)) {
        std::printf(" %zu:%d/%d", entry, counts[entry], picture.expected[entry]);
      }
    }
    std::printf("\n");
  }
}
