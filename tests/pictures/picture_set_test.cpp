/*
 * Checks the picture data without drawing anything: the tests read single pixels and compare them
 * with fixed expectations. One test runs the whole picture list against the table of sizes and
 * palette entries; the others look at how pieces fit together on the screen. Those work in picture
 * coordinates, so a screen position is first reduced by the place where the piece is drawn: the
 * head is drawn at x 5 and row 10, which puts screen (72, 60) at head pixel (67, 50). Moving a
 * piece on the screen therefore means changing the pixel numbers here.
 */
#include "pictures/picture_set.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graph.h"
#include "pictures/picture_reader.h"
#include "support/game_facts.h"

namespace {

using pictures::PictureReader;

// What each picture is drawn as: its size, and the palette entries it may use
// (transparent 7 included).
struct Drawn {
  int width;
  int height;
  // An upper bound: a picture that uses an entry outside the set fails, but an entry listed here
  // and not used goes unnoticed.
  std::set<int> entries;
};

// Built on the first call and kept until the program ends, so iterators into it stay valid.
const std::map<std::string_view, Drawn>& DrawnAs() {
  static const std::map<std::string_view, Drawn> table = {
      {"BodyPicture", {75, 208, {0, 2, 4, 5, 11, 12, 15, 7}}},
      {"HeadFrame0", {39, 81, {0, 3, 4, 5, 15, 7}}},
      {"HeadFrame1", {39, 81, {0, 3, 4, 5, 15, 7}}},
      {"HeadFrame2", {43, 81, {0, 3, 4, 5, 15, 7}}},
      {"HeadFrame3", {51, 81, {0, 3, 4, 5, 15, 7}}},
      {"HeadFrame4", {54, 81, {0, 3, 4, 5, 15, 7}}},
      {"HeadFrame5", {65, 81, {0, 3, 4, 5, 15, 7}}},
      {"HeadFrame6", {68, 81, {0, 3, 4, 5, 15, 7}}},
      {"NoseSegment", {25, 5, {3, 5, 7}}},
      {"LeafyNoseSegment", {23, 24, {2, 3, 5, 10, 7}}},
      {"BirdPicture", {25, 15, {3, 4, 5, 6, 9, 11, 7}}},
  };
  return table;
}

// The letters stand for palette entries: t is 3, s is 5 and the dot is the transparent 7.
constexpr std::string_view ExpectedNoseSegment = R"art(
tttttttttttttttttttt.....
ssssssssssssssssssssttttt
sssssssssssssssssssssssss
ssssssssssssssssssssssss.
ssssssssssssssssssss.....
)art";

// The order matters: the tests take index f - 1 as the frame shown before f, and index 0 as the
// shape the others are measured against.
const std::array<PictureReader, 7> HeadFrames = {
    PictureReader{pictures::HeadFrame0}, PictureReader{pictures::HeadFrame1}, PictureReader{pictures::HeadFrame2},
    PictureReader{pictures::HeadFrame3}, PictureReader{pictures::HeadFrame4}, PictureReader{pictures::HeadFrame5},
    PictureReader{pictures::HeadFrame6}};

TEST(PictureSet, SizesBlocksAndColoursAreThoseOfTheTable) {
  // Together with the lookup of each name below, equal counts mean that a picture added on one
  // side only is noticed.
  EXPECT_EQ(DrawnAs().size(), support::Pictures.size());
  for (const support::NamedPicture& named : support::Pictures) {
    const auto found = DrawnAs().find(named.name);
    // Must stop the test on failure, since the next line dereferences the iterator.
    ASSERT_NE(found, DrawnAs().end()) << named.name;
    const Drawn& drawn = found->second;
    const PictureReader picture{named.block};
    EXPECT_EQ(picture.Width(), drawn.width) << named.name;
    EXPECT_EQ(picture.Height(), drawn.height) << named.name;
    // ImageSize takes inclusive corners, hence the - 1: a 25 by 5 picture has corners (0, 0) and
    // (24, 4).
    EXPECT_EQ(named.block.size(), graphics::ImageSize(0, 0, drawn.width - 1, drawn.height - 1)) << named.name;
    std::set<int> used;
    for (int y = 0; y < drawn.height; ++y) {
      for (int x = 0; x < drawn.width; ++x) {
        used.insert(picture.At(x, y));
      }
    }
    for (const int colour : used) {
      EXPECT_TRUE(drawn.entries.contains(colour)) << named.name << " uses entry " << colour;
    }
    // At least three entries, so a blank or one-coloured picture fails; NoseSegment, with 3, 5 and
    // 7, can just pass.
    EXPECT_GT(used.size(), 2U) << named.name << " is drawn";
  }
}

TEST(PictureSet, HeadFramesShareTheCapAndTheNeckAndGrowToTheRight) {
  const PictureReader& first = HeadFrames[0];
  for (std::size_t f = 1; f < HeadFrames.size(); ++f) {
    const PictureReader& frame = HeadFrames[f];
    // Equal widths are allowed because frames 0 and 1 are both 39 wide.
    EXPECT_GE(frame.Width(), HeadFrames[f - 1].Width()) << "frame " << f;
    for (int y = 0; y < 81; ++y) {
      // Rows 35 to 72 hold the part that changes from frame to frame; only rows 0-34 and 73-80
      // have to match.
      if (y > 34 && y < 73) {
        continue;
      }
      for (int x = 0; x < frame.Width(); ++x) {
        // Columns beyond the first frame's 39 have no counterpart there and must be transparent in
        // the shared rows, for example columns 39 to 67 of the last frame.
        const int expected = x < first.Width() ? first.At(x, y) : 7;
        ASSERT_EQ(frame.At(x, y), expected) << "frame " << f << " at " << x << "," << y;
      }
    }
  }
}

// The turn draws each frame over the one before without clearing: a pixel of an earlier
// frame that a later one leaves transparent stays on the screen in front of the profile.
TEST(PictureSet, EveryHeadFrameCoversTheFrameBefore) {
  // Comparing neighbours is enough: if each frame covers the one before, it covers all the earlier
  // ones too. Widths that do not shrink keep x inside the later frame.
  for (std::size_t f = 1; f < HeadFrames.size(); ++f) {
    const PictureReader& before = HeadFrames[f - 1];
    for (int y = 0; y < 81; ++y) {
      for (int x = 0; x < before.Width(); ++x) {
        if (before.Opaque(x, y)) {
          EXPECT_TRUE(HeadFrames[f].Opaque(x, y)) << "frame " << f << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(PictureSet, HeadAndBodyMeetAtTheNeck) {
  // Screen x 20-28: head columns 15-23 (drawn at x 5), body columns 18-26 (drawn at x 2).
  for (std::size_t f = 0; f < HeadFrames.size(); ++f) {
    for (int y = 73; y < 81; ++y) {
      for (int x = 0; x < HeadFrames[f].Width(); ++x) {
        // The rest of each row is checked as well, so a stray opaque pixel beside the neck fails
        // in any frame.
        const bool neck = x >= 15 && x <= 23;
        EXPECT_EQ(HeadFrames[f].At(x, y), neck ? 5 : 7) << "frame " << f << " at " << x << "," << y;
      }
    }
  }
  const PictureReader body{pictures::BodyPicture};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < body.Width(); ++x) {
      EXPECT_EQ(body.At(x, y), x >= 18 && x <= 26 ? 5 : 7) << "neck stub at " << x << "," << y;
    }
  }
}

TEST(PictureSet, TheProfileNoseContinuesInTheNosePieces) {
  const PictureReader profile = HeadFrames[6];
  // Screen rows 59-63 are the head's rows 49-53; its tip reaches screen x 72.
  EXPECT_EQ(profile.At(62, 49), 3) << "top edge reaches column 62";
  EXPECT_EQ(profile.At(67, 50), 3) << "tip";
  EXPECT_EQ(profile.At(67, 51), 3) << "tip";
  for (int y = 0; y < 81; ++y) {
    // The five rows left out, 49 to 53, are as many as the plain nose piece is high.
    if (y < 49 || y > 53) {
      EXPECT_FALSE(profile.Opaque(67, y)) << "nothing else reaches x 72, row " << y;
    }
  }
  for (int x = 47; x < 60; ++x) {
    EXPECT_FALSE(profile.Opaque(x, 48)) << "nothing above the bar's top edge at column " << x;
    EXPECT_EQ(profile.At(x, 50), 5) << "skin inside the bar at column " << x;
  }

  // The plain piece is given pixel for pixel: a wood-brown top edge and a rounded tip.
  EXPECT_EQ(pictures::NoseSegment, pictures::ImageBlockOf<ExpectedNoseSegment>);

  const PictureReader leafy{pictures::LeafyNoseSegment};
  // Row 11 falls on screen row 59 when the piece is drawn from row 48, eleven rows above the plain
  // piece's top.
  for (const int x : {0, 3, 7, 15}) {
    EXPECT_EQ(leafy.At(x, 11), 3) << "the leafy piece's top edge lies on screen row 59 too";
  }
  for (int x = 0; x <= 8; ++x) {
    EXPECT_EQ(leafy.At(x, 13), 5) << "its bar on the same rows as the plain piece";
  }
}

TEST(PictureSet, TheBirdStandsOnTheNose) {
  const PictureReader bird{pictures::BirdPicture};
  // Drawn last at (NoseTipX - 8, 44): toes on screen row 58, just above the nose.
  EXPECT_EQ(bird.At(12, 14), 11);
  EXPECT_EQ(bird.At(14, 14), 11);
  // The leg is column 13, between the two toes at columns 12 and 14, and ends one row above them.
  for (int y = 11; y <= 13; ++y) {
    EXPECT_EQ(bird.At(13, y), 5) << "leg row " << y;
  }
}

}  // namespace
