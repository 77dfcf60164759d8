#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <string>
#include <vector>

#include "pictures/picture_census.h"
#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"

namespace {

using pictures::PictureReader;

// Both ends belong to the box, so {18, 19, 0, 0} is two pixels on row 0. The order is columns
// first, then rows. A right end below the left one, as in {0, -1, 0, -1}, makes an empty box that
// no loop enters.
struct Box {
  int left, right, top, bottom;
};

constexpr Box Whole{0, 99, 0, 299};

// Every and None hold on an empty box, as no pixel speaks against them, while Some fails there.
// The two Spans checks also fail when the colour turns up in the region outside the box.
enum class Check {
  Every,        // every pixel of the box has the colour
  None,         // no pixel of the box has the colour
  Some,         // at least one pixel of the box has the colour
  Spans,        // the colour's pixels inside `region` cover exactly the box's columns and rows
  SpansColumns  // ... exactly its columns, on rows within its rows
};

// Colours by name, as the pictures' parts are described.
constexpr int Black = 0, Green = 2, WoodBrown = 3, Red = 4, Skin = 5, Brown = 6, Transparent = 7, LightBlue = 9,
              LeafGreen = 10, Orange = 11, LightRed = 12, White = 15;
// A leaf's colours together: its light green and the dark green of its edge.
constexpr int Leaf = -1;

bool HasColour(const PictureReader& picture, int x, int y, int colour) {
  const int at = picture.At(x, y);
  return colour == Leaf ? at == Green || at == LeafGreen : at == colour;
}

// One sentence about a picture in a form that Broken can test. Only the two Spans checks read the
// region, which keeps apart parts of the same colour: the cap is judged on rows 0-34, so the red
// mouth on rows 60-63 does not count. The text and the span are views and must outlive the
// statement.
struct Statement {
  const char* what;
  std::span<const std::uint8_t> picture;
  int colour;
  Check check;
  Box box;
  Box region = Whole;
};

// Only the far ends are trimmed, so left and top must not be negative. Whole becomes {0, 24, 0,
// 14} for the 25 x 15 bird. A box that starts beyond the picture comes out empty, and Every and
// None then hold without a pixel being read.
Box Cut(Box box, const PictureReader& picture) {
  return {box.left, std::min(box.right, picture.Width() - 1), box.top, std::min(box.bottom, picture.Height() - 1)};
}

std::string Describe(const Box& box) {
  return "columns " + std::to_string(box.left) + "-" + std::to_string(box.right) + ", rows " + std::to_string(box.top) +
         "-" + std::to_string(box.bottom);
}

// How a picture breaks a statement about it, or an empty text when the statement holds.
std::string Broken(const Statement& statement) {
  const PictureReader picture{statement.picture};
  const Box box = Cut(statement.box, picture);
  int matching = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const bool has = HasColour(picture, x, y, statement.colour);
      matching += has ? 1 : 0;
      if (statement.check == Check::Every && !has) {
        return "not at " + std::to_string(x) + "," + std::to_string(y);
      }
      if (statement.check == Check::None && has) {
        return "found at " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  if (statement.check == Check::Some) {
    return matching > 0 ? "" : "none in " + Describe(box);
  }
  if (statement.check == Check::Spans || statement.check == Check::SpansColumns) {
    const Box region = Cut(statement.region, picture);
    Box found{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    for (int y = region.top; y <= region.bottom; ++y) {
      for (int x = region.left; x <= region.right; ++x) {
        if (HasColour(picture, x, y, statement.colour)) {
          found = {std::min(found.left, x), std::max(found.right, x), std::min(found.top, y),
                   std::max(found.bottom, y)};
        }
      }
    }
    const bool columns = found.left == box.left && found.right == box.right;
    const bool rows = statement.check == Check::Spans ? found.top == box.top && found.bottom == box.bottom
                                                      : found.top >= box.top && found.bottom <= box.bottom;
    return columns && rows ? "" : "spans " + Describe(found);
  }
  return "";
}

using pictures::BirdPicture;
using pictures::BodyPicture;
using pictures::LeafyNoseSegment;

// The position here is the frame number, and Features is indexed by the same number, so the two
// arrays must keep the same order.
const std::array<std::span<const std::uint8_t>, 7> Heads = {
    pictures::HeadFrame0, pictures::HeadFrame1, pictures::HeadFrame2, pictures::HeadFrame3,
    pictures::HeadFrame4, pictures::HeadFrame5, pictures::HeadFrame6};

// Each frame's own features: its eyes, its nose, its mouth and the line across its neck.
struct HeadFeatures {
  Box nearEye;    // the eye on the left as seen, whites
  Box nearPupil;  // its pupil's 4 x 4 square
  Box farEye;     // whites; a sliver (rows within) from frame 3 on; none in the profile
  Box mouth;
  int noseTip;  // the rightmost column, wood brown; 0 for the front views' blob
  // A whole box despite the name: the 4 x 4 blob in the front views, the wood-brown pixels of the
  // tip's column in the other frames.
  Box noseTipRows;
  // A row number; the line's columns, 17-21, are the same in all frames.
  int neckLine;
};

// The first row reads: near eye on columns 8-15 and rows 45-52, its pupil on columns 10-13 and
// rows 48-51, far eye on columns 23-30. The last two frames give the far eye an empty box, which
// HeadStatements takes to mean that there must be no second eye.
const std::array<HeadFeatures, 7> Features = {{
    {{8, 15, 45, 52}, {10, 13, 48, 51}, {23, 30, 45, 52}, {13, 26, 61, 63}, 0, {18, 21, 52, 55}, 72},
    {{11, 18, 45, 52}, {13, 16, 48, 51}, {26, 33, 45, 52}, {16, 29, 61, 63}, 0, {21, 24, 52, 55}, 71},
    {{14, 21, 45, 52}, {17, 20, 48, 51}, {29, 35, 45, 48}, {25, 36, 60, 63}, 42, {42, 42, 51, 51}, 72},
    {{19, 26, 45, 52}, {22, 25, 48, 51}, {34, 37, 45, 52}, {26, 35, 60, 63}, 50, {50, 50, 50, 51}, 71},
    {{21, 28, 45, 52}, {24, 27, 48, 51}, {37, 38, 45, 52}, {28, 35, 60, 63}, 53, {53, 53, 50, 51}, 71},
    {{23, 30, 45, 52}, {26, 29, 48, 51}, {0, -1, 0, -1}, {30, 35, 60, 63}, 64, {64, 64, 50, 51}, 71},
    {{25, 32, 45, 52}, {28, 31, 48, 51}, {0, -1, 0, -1}, {32, 35, 60, 63}, 67, {67, 67, 50, 51}, 72},
}};

// A 4 x 4 square without its corners (12 pixels), the colour's only pixels in `region`.
void AddRoundedSquare(std::vector<Statement>& table, const char* what, std::span<const std::uint8_t> head, int colour,
                      Box square, Box region) {
  // For the square {10, 13, 48, 51} the colour must reach exactly those bounds, fill rows 49-50
  // from column 10 to 13, and fill columns 11-12 from row 48 to 51. The two fills have 8 pixels
  // each and share 4, which makes the 12. The corners are then ruled out one by one, since a full
  // square of 16 would pass so far.
  table.push_back({what, head, colour, Check::Spans, square, region});
  table.push_back({what, head, colour, Check::Every, {square.left, square.right, square.top + 1, square.bottom - 1}});
  table.push_back({what, head, colour, Check::Every, {square.left + 1, square.right - 1, square.top, square.bottom}});
  for (const int x : {square.left, square.right}) {
    for (const int y : {square.top, square.bottom}) {
      table.push_back({what, head, colour, Check::None, {x, x, y, y}});
    }
  }
}

// Builds the table frame by frame: first the statements that apply to all heads, with the varying
// numbers taken from Features, then the pupils and the far eye, and last the nose, which is a blob
// in frames 0 and 1 and a bar from frame 2 on.
std::vector<Statement> HeadStatements() {
  std::vector<Statement> table;
  for (std::size_t f = 0; f < Heads.size(); ++f) {
    const auto head = Heads[f];
    const HeadFeatures& at = Features[f];
    const bool front = f < 2;
    const int width = PictureReader{head}.Width();
    // Where a row has two boxes, the first is what the colour must cover and the second is where
    // it is searched for. Spans fixes the outer limits but would allow holes, so an Every row
    // often goes with it, as for the neck's line on columns 17-21.
    const std::vector<Statement> frame = {
        {"cap: the tip on columns 18-19 of row 0", head, Red, Check::Spans, {18, 19, 0, 0}, {0, 99, 0, 0}},
        {"cap: a narrow stem down to row 14", head, Red, Check::Spans, {16, 21, 0, 14}, {0, 99, 0, 14}},
        {"cap: its stem is columns 16-21 on row 14", head, Red, Check::Every, {16, 21, 14, 14}},
        {"cap: the brim on rows 28-30, columns 6-31", head, Red, Check::Every, {6, 31, 28, 30}},
        {"cap: widest on rows 28-30", head, Red, Check::Spans, {6, 31, 0, 33}, {0, 99, 0, 34}},
        {"cap: its left end only on the brim's rows", head, Red, Check::Spans, {6, 6, 28, 30}, {6, 6, 0, 33}},
        {"cap: its right end only on the brim's rows", head, Red, Check::Spans, {31, 31, 28, 30}, {31, 31, 0, 33}},
        {"hair: the fringe under the brim, row 34", head, Black, Check::Every, {9, 29, 34, 34}},
        {"hair: the fringe is columns 9-29", head, Black, Check::Spans, {9, 29, 34, 34}, {0, 99, 34, 34}},
        {"hair: down to about row 64", head, Black, Check::Some, {0, 99, 63, 64}},
        {"hair: from row 34", head, Black, Check::None, {0, 99, 0, 33}},
        {"face: skin from row 37", head, Skin, Check::None, {0, 99, 0, 36}},
        {"face: skin on row 37", head, Skin, Check::Some, {0, 99, 37, 37}},
        {"neck: skin, columns 15-23, rows 71-80", head, Skin, Check::Spans, {15, 23, 71, 80}, {0, 99, 71, 80}},
        {"neck: the wood-brown line across it",
         head,
         WoodBrown,
         Check::Spans,
         {17, 21, at.neckLine, at.neckLine},
         {0, 99, 70, 80}},
        {"neck: the line runs across it", head, WoodBrown, Check::Every, {17, 21, at.neckLine, at.neckLine}},
        {"eyes: the near eye's whites",
         head,
         White,
         Check::Spans,
         at.nearEye,
         {at.nearEye.left - 3, at.nearEye.right + 1, 40, 56}},
        {"mouth: red", head, Red, Check::Spans, at.mouth, {0, 99, 35, 80}},
        {"colours: whites only in the eyes' rows 45-52", head, White, Check::None, {0, 99, 0, 44}},
        {"colours: whites only in the eyes' rows 45-52", head, White, Check::None, {0, 99, 53, 99}},
        {"colours: black only for hair and pupils, none below the hair", head, Black, Check::None, {0, 99, 65, 99}},
        {"colours: red only for the cap and the mouth", head, Red, Check::None, {0, 99, 34, 57}},
        {"colours: wood brown only on the nose and the neck", head, WoodBrown, Check::None, {0, 99, 0, 46}},
        {"colours: wood brown only on the nose and the neck", head, WoodBrown, Check::None, {0, 99, 57, 70}},
    };
    table.insert(table.end(), frame.begin(), frame.end());
    AddRoundedSquare(table, "eyes: the near pupil", head, Black, at.nearPupil, at.nearEye);
    if (front) {
      // The far pupil starts two columns in from the left side of its eye: frame 0 has the eye on
      // columns 23-30 and so the pupil on 25-28.
      const Box farPupil{at.farEye.left + 2, at.farEye.left + 5, 48, 51};
      AddRoundedSquare(table, "eyes: the far pupil", head, Black, farPupil, at.farEye);
    }
    // An empty box means no far eye, and then no white may lie to the right of the near one. Frame
    // 2 must match its box on all sides; in frames 3 and 4 the sliver's rows may lie anywhere
    // within 45-52.
    if (at.farEye.right >= at.farEye.left) {
      table.push_back({f < 3 ? "eyes: the far eye's whites" : "eyes: a sliver of the far eye",
                       head,
                       White,
                       f < 3 ? Check::Spans : Check::SpansColumns,
                       at.farEye,
                       {at.farEye.left - 1, 99, 40, 56}});
    } else {
      table.push_back({"eyes: one eye in the profile", head, White, Check::None, {at.nearEye.right + 1, 99, 0, 99}});
    }
    if (front) {
      table.push_back({"hair: on the face's left side", head, Black, Check::Some, {0, 6, 40, 60}});
      table.push_back({"hair: on the face's right side", head, Black, Check::Some, {32, 38, 40, 60}});
      AddRoundedSquare(table, "nose: a wood-brown blob", head, WoodBrown, at.noseTipRows, {0, 99, 40, 69});
      // The front views stop here: their noseTip is 0, and the statements below would take column
      // 0 for the end of a nose bar.
      continue;
    }
    // The bar's details are placed by their distance from the tip. With the tip at 42 in frame 2,
    // the outer top edge is looked for on columns 30-38 and the underside edge on columns 36-41.
    // If the frame is exactly 43 columns wide, the first box below is {43, 42}, which is empty and
    // holds of itself; in a wider frame the columns past the tip must be transparent.
    const int tip = at.noseTip;
    const std::vector<Statement> profile = {
        {"nose: its tip is the frame's rightmost column", head, Transparent, Check::Every, {tip + 1, width - 1, 0, 80}},
        {"nose: the tip is wood brown", head, WoodBrown, Check::Every, at.noseTipRows},
        {"nose: nothing else reaches the tip's column",
         head,
         WoodBrown,
         Check::Spans,
         at.noseTipRows,
         {tip, tip, 0, 80}},
        {"nose: nothing else reaches the tip's column", head, Skin, Check::None, {tip, tip, 0, 80}},
        {"nose: the bar lies on rows 48-53 in front of the face",
         head,
         Transparent,
         Check::Every,
         {39, width - 1, 0, 47}},
        {"nose: the bar lies on rows 48-53 in front of the face",
         head,
         Transparent,
         Check::Every,
         {39, width - 1, 54, 80}},
        {"nose: a skin bar", head, Skin, Check::Some, {39, tip - 1, 50, 51}},
        {"nose: its top edge along row 48 near the face", head, WoodBrown, Check::Some, {24, 40, 48, 48}},
        {"nose: its top edge along row 49 further out", head, WoodBrown, Check::Some, {tip - 12, tip - 4, 49, 49}},
        {"nose: a short underside edge just behind the tip", head, WoodBrown, Check::Some, {tip - 6, tip - 1, 52, 53}},
    };
    table.insert(table.end(), profile.begin(), profile.end());
    if (f == 2) {
      table.push_back(
          {"nose: pointed, from column 26", head, WoodBrown, Check::SpansColumns, {26, 42, 46, 55}, {0, 99, 46, 55}});
    }
    if (f == 6) {
      table.push_back({"nose: the bar's body on rows 49-53", head, Transparent, Check::Every, {40, 67, 48, 48}});
      table.push_back(
          {"nose: its top edge on row 49 reaches column 62", head, WoodBrown, Check::Every, {40, 62, 49, 49}});
      table.push_back(
          {"nose: its top edge on row 49 ends at column 62", head, WoodBrown, Check::None, {63, 67, 49, 49}});
    }
    // The second box starts at column 34 and is cut at the frame's right edge, so on these rows no
    // black may lie in front of column 33.
    if (f >= 5) {
      table.push_back({"hair: the back of the head reaches column 0", head, Black, Check::Some, {0, 0, 34, 64}});
      table.push_back({"hair: over the back of the head, columns 0-33", head, Black, Check::None, {34, 99, 34, 64}});
    }
  }
  return table;
}

std::vector<Statement> BodyStatements() {
  const auto& body = BodyPicture;
  return {
      {"neck stub: skin, columns 18-26, rows 0-1", body, Skin, Check::Every, {18, 26, 0, 1}},
      {"collar: white, rows 2-12, widening to columns 10-34", body, White, Check::Spans, {10, 34, 2, 12}},
      {"collar: columns 17-27 at the top", body, White, Check::Spans, {17, 27, 2, 2}, {0, 99, 2, 2}},
      {"collar: columns 10-34 at the bottom", body, White, Check::Spans, {10, 34, 12, 12}, {0, 99, 12, 12}},
      {"jacket: red, rows 11-84, about columns 5-43", body, Red, Check::Spans, {5, 43, 11, 84}},
      {"jacket: widest near the bottom", body, Red, Check::Spans, {5, 43, 70, 84}, {0, 99, 70, 84}},
      {"jacket: widest near the bottom", body, Red, Check::None, {0, 6, 0, 69}},
      {"jacket: the hem line on row 79", body, LightRed, Check::Every, {10, 12, 79, 79}},
      {"jacket: the hem line on row 79", body, LightRed, Check::Every, {37, 38, 79, 79}},
      {"jacket: the hem line on row 79", body, LightRed, Check::None, {13, 36, 79, 79}},
      {"jacket: the hem line on row 80", body, LightRed, Check::Every, {13, 36, 80, 80}},
      {"jacket: the hem line, rows 79-80 only", body, LightRed, Check::Spans, {10, 38, 79, 80}},
      {"jacket: the upper button", body, Orange, Check::Spans, {24, 27, 22, 24}, {0, 99, 0, 34}},
      {"jacket: the upper button is 4 pixels wide", body, Orange, Check::Every, {24, 27, 23, 23}},
      {"jacket: the upper button is a diamond", body, Orange, Check::None, {24, 24, 22, 22}},
      {"jacket: the upper button is a diamond", body, Orange, Check::None, {27, 27, 24, 24}},
      {"jacket: the lower button", body, Orange, Check::Spans, {23, 26, 45, 47}, {0, 99, 35, 99}},
      {"jacket: the lower button is 4 pixels wide", body, Orange, Check::Every, {23, 26, 46, 46}},
      {"jacket: the lower button is a diamond", body, Orange, Check::None, {23, 23, 45, 45}},
      {"jacket: the lower button is a diamond", body, Orange, Check::None, {26, 26, 47, 47}},
      {"sleeves: green, the left one columns 1-20, rows 10-32",
       body,
       Green,
       Check::Spans,
       {1, 20, 10, 32},
       {0, 27, 0, 84}},
      {"sleeves: the right one columns 34-49, rows 8-26", body, Green, Check::Spans, {34, 49, 8, 26}, {28, 74, 0, 84}},
      {"arms: the left arm leaves its sleeve near columns 17-22, rows 27-33",
       body,
       Skin,
       Check::Some,
       {17, 22, 27, 33}},
      {"arms: the left arm runs diagonally across the jacket", body, Skin, Check::Some, {24, 32, 34, 42}},
      {"arms: the left hand at columns 36-49, rows 46-53",
       body,
       Skin,
       Check::Spans,
       {36, 49, 46, 53},
       {36, 55, 46, 99}},
      {"arms: the left hand is a hand of its own, the arm ends above it", body, Skin, Check::None, {0, 35, 46, 53}},
      {"arms: the right arm leaves its sleeve near columns 45-54, rows 22-27",
       body,
       Skin,
       Check::Some,
       {45, 54, 22, 27}},
      {"arms: the right hand at the right edge, columns 62-74, rows 43-53",
       body,
       Skin,
       Check::Spans,
       {62, 74, 43, 53},
       {62, 74, 43, 99}},
      {"shorts: green, rows 85-108, the left leg columns 11-24",
       body,
       Green,
       Check::Spans,
       {11, 24, 85, 108},
       {0, 25, 85, 207}},
      {"shorts: the right leg columns 26-38", body, Green, Check::Spans, {26, 38, 85, 108}, {25, 74, 85, 207}},
      {"shorts: parted by a transparent column 25", body, Transparent, Check::Every, {25, 25, 85, 108}},
      {"shorts: columns 24-26 parted on row 108", body, Transparent, Check::Every, {24, 26, 108, 108}},
      {"legs: skin, rows 109-193, the left one columns 12-23",
       body,
       Skin,
       Check::Spans,
       {12, 23, 109, 193},
       {0, 25, 100, 207}},
      {"legs: the right one columns 27-37", body, Skin, Check::Spans, {27, 37, 109, 193}, {26, 74, 100, 207}},
      {"shoes: black, rows 187-207", body, Black, Check::Spans, {5, 50, 187, 207}},
      {"shoes: one shape across columns 5-50 on rows 194-202",
       body,
       Black,
       Check::Spans,
       {5, 50, 194, 202},
       {0, 99, 194, 202}},
      {"shoes: the left shoe on columns 9-33 of row 203", body, Black, Check::Every, {9, 33, 203, 203}},
      {"shoes: the right shoe on columns 35-50 of row 203", body, Black, Check::Every, {35, 50, 203, 203}},
      {"shoes: parted on row 203", body, Black, Check::None, {34, 34, 203, 207}},
      {"shoes: nothing beyond them on row 203", body, Black, Check::None, {0, 8, 203, 203}},
      {"shoes: nothing beyond them on row 203", body, Black, Check::None, {51, 74, 203, 203}},
      {"shoes: the left toe to the left", body, Black, Check::Some, {5, 11, 194, 202}},
      {"shoes: the right toe to the right", body, Black, Check::Some, {38, 50, 194, 202}},
      {"colours: skin only for the neck, the arms and the legs", body, Skin, Check::None, {0, 74, 2, 16}},
      {"colours: skin only for the neck, the arms and the legs", body, Skin, Check::None, {0, 74, 54, 108}},
      {"colours: green only for the sleeves and the shorts", body, Green, Check::None, {0, 74, 33, 84}},
      {"colours: green only for the sleeves and the shorts", body, Green, Check::None, {0, 74, 109, 207}},
  };
}

std::vector<Statement> NoseAndBirdStatements() {
  const auto& leafy = LeafyNoseSegment;
  const auto& bird = BirdPicture;
  return {
      {"leafy: the top edge on row 11, columns 0-3", leafy, WoodBrown, Check::Every, {0, 3, 11, 11}},
      {"leafy: the top edge on row 11, columns 7-15", leafy, WoodBrown, Check::Every, {7, 15, 11, 11}},
      {"leafy: the knot breaks the top edge", leafy, WoodBrown, Check::None, {4, 6, 11, 11}},
      {"leafy: row 12 skin 0-16", leafy, Skin, Check::Every, {0, 16, 12, 12}},
      {"leafy: row 12 wood brown 17-20", leafy, WoodBrown, Check::Every, {17, 20, 12, 12}},
      {"leafy: row 13 skin 0-21", leafy, Skin, Check::Every, {0, 21, 13, 13}},
      {"leafy: row 14 skin 0-20", leafy, Skin, Check::Every, {0, 20, 14, 14}},
      {"leafy: row 14 wood brown 21", leafy, WoodBrown, Check::Every, {21, 21, 14, 14}},
      {"leafy: row 14 skin 22, the tip", leafy, Skin, Check::Every, {22, 22, 14, 14}},
      {"leafy: row 15 skin 0-8, the underside", leafy, Skin, Check::Every, {0, 8, 15, 15}},
      {"leafy: row 15 has nothing more of the bar", leafy, Transparent, Check::Every, {9, 13, 15, 15}},
      {"leafy: the knot on columns 4-7, rows 9-10", leafy, Skin, Check::Spans, {4, 7, 9, 10}, {0, 12, 0, 10}},
      {"leafy: the twig at columns 16-17, wood brown on rows 3-4", leafy, WoodBrown, Check::Every, {16, 17, 3, 4}},
      {"leafy: wood brown above the bar only at the twig",
       leafy,
       WoodBrown,
       Check::Spans,
       {16, 17, 3, 4},
       {0, 22, 0, 10}},
      {"leafy: the twig is skin", leafy, Skin, Check::Some, {16, 17, 5, 10}},
      {"leafy: the twig is skin", leafy, Skin, Check::Every, {17, 17, 7, 10}},
      {"leafy: the left leaf, columns 12-16, rows 3-8", leafy, LeafGreen, Check::Some, {12, 16, 3, 8}},
      {"leafy: the left leaf is all on columns 12-16, rows 3-8",
       leafy,
       Leaf,
       Check::Spans,
       {12, 16, 3, 8},
       {0, 16, 0, 10}},
      {"leafy: the upper right leaf is all on columns 18-21, rows 0-6",
       leafy,
       Leaf,
       Check::Spans,
       {18, 21, 0, 6},
       {18, 22, 0, 10}},
      {"leafy: the left leaf reaches column 12", leafy, LeafGreen, Check::Some, {12, 12, 3, 8}},
      {"leafy: the left leaf reaches column 16", leafy, LeafGreen, Check::Some, {16, 16, 3, 8}},
      {"leafy: the upper right leaf reaches row 0", leafy, LeafGreen, Check::Some, {18, 21, 0, 0}},
      {"leafy: the upper right leaf reaches row 6", leafy, Green, Check::Some, {18, 21, 6, 6}},
      {"leafy: the lower leaf reaches row 23", leafy, Green, Check::Some, {14, 16, 23, 23}},
      {"leafy: the left leaf's dark-green edge", leafy, Green, Check::Some, {12, 16, 3, 8}},
      {"leafy: the upper right leaf's dark-green edge", leafy, Green, Check::Some, {18, 21, 0, 6}},
      {"leafy: the upper right leaf is light green", leafy, LeafGreen, Check::Some, {18, 21, 0, 6}},
      {"leafy: the lower twig hangs from the underside at column 14", leafy, Skin, Check::Every, {14, 14, 15, 19}},
      {"leafy: bending to the right", leafy, Skin, Check::Some, {15, 17, 19, 19}},
      {"leafy: the right leaf on columns 18-21, rows 18-20", leafy, LeafGreen, Check::Some, {18, 21, 18, 20}},
      {"leafy: the right leaf's dark-green edge", leafy, Green, Check::Some, {18, 21, 18, 20}},
      {"leafy: the lower leaf on columns 14-16, rows 20-23", leafy, LeafGreen, Check::Some, {14, 16, 20, 23}},
      {"leafy: the lower leaf is all on columns 14-16, rows 20-23",
       leafy,
       Leaf,
       Check::Spans,
       {14, 16, 20, 23},
       {0, 17, 20, 23}},
      {"leafy: the right leaf is all on columns 18-21, rows 18-20",
       leafy,
       Leaf,
       Check::Spans,
       {18, 21, 18, 20},
       {18, 22, 16, 23}},
      {"leafy: the lower leaf's dark-green edge", leafy, Green, Check::Some, {14, 16, 20, 23}},
      {"colours: the leaves' greens only on the leaves", leafy, Green, Check::None, {0, 22, 9, 17}},
      {"colours: the leaves' greens only on the leaves", leafy, LeafGreen, Check::None, {0, 22, 9, 17}},
      {"bird: the light-blue eye at column 2, row 2", bird, LightBlue, Check::Spans, {2, 2, 2, 2}},
      {"bird: the red beak on columns 0-1, rows 4-6", bird, Red, Check::Spans, {0, 1, 4, 6}},
      {"bird: the head at the left", bird, Brown, Check::Every, {2, 5, 0, 0}},
      {"bird: head and back brown, columns 1-21, rows 0-10", bird, Brown, Check::Spans, {1, 21, 0, 10}},
      {"bird: the breast starts at columns 4-5 on row 4", bird, Orange, Check::Spans, {4, 5, 4, 4}, {0, 24, 4, 4}},
      {"bird: the breast ends at columns 11-14 on row 10",
       bird,
       Orange,
       Check::Spans,
       {11, 14, 10, 10},
       {0, 24, 10, 10}},
      {"bird: the breast, a band from row 4 to row 10", bird, Orange, Check::Spans, {4, 14, 4, 10}, {0, 24, 0, 10}},
      {"bird: wing and tail marks wood brown, columns 10-24, rows 2-7", bird, WoodBrown, Check::Spans, {10, 24, 2, 7}},
      {"bird: the tail at the right end, columns 20-24", bird, WoodBrown, Check::Some, {24, 24, 2, 7}},
      {"bird: one skin leg at column 13, rows 11-13", bird, Skin, Check::Spans, {13, 13, 11, 13}},
      {"bird: the leg is whole", bird, Skin, Check::Every, {13, 13, 11, 13}},
      {"bird: two orange toes at columns 12 and 14 on row 14", bird, Orange, Check::Every, {12, 12, 14, 14}},
      {"bird: two orange toes at columns 12 and 14 on row 14", bird, Orange, Check::Every, {14, 14, 14, 14}},
      {"bird: two toes only", bird, Orange, Check::Spans, {12, 14, 14, 14}, {0, 24, 11, 14}},
  };
}

std::string NameOf(std::span<const std::uint8_t> picture) {
  for (const auto& entry : pictures::census::Pictures()) {
    // Addresses are compared, not pixels, so the statement's span must begin at the same array as
    // the census entry. A picture outside the census is shown as a question mark; the name is used
    // only in messages.
    if (entry.block.data() == picture.data()) {
      return std::string(entry.name);
    }
  }
  return "?";
}

TEST(PictureContent, EveryDescribedPartIsWhereAndWhatItIs) {
  std::vector<Statement> table = HeadStatements();
  for (const auto& more : {BodyStatements(), NoseAndBirdStatements()}) {
    table.insert(table.end(), more.begin(), more.end());
  }
  for (const Statement& statement : table) {
    const std::string broken = Broken(statement);
    EXPECT_EQ(broken, "") << NameOf(statement.picture) << ": " << statement.what << " (" << Describe(statement.box)
                          << ", colour " << statement.colour << ")";
  }
}

// Leaves are light green with dark-green edges: every dark-green pixel lies on a leaf's
// edge, next to a transparent pixel.
TEST(PictureContent, TheLeavesDarkGreenIsOnTheirEdges) {
  const PictureReader leafy{LeafyNoseSegment};
  for (int y = 0; y < leafy.Height(); ++y) {
    for (int x = 0; x < leafy.Width(); ++x) {
      if (leafy.At(x, y) != Green) {
        continue;
      }
      bool edge = false;
      // Four neighbours count, diagonal ones do not. A place outside the picture counts as
      // transparent: a pixel at (18, 0) is on an edge because (18, -1) is off the top. The bounds
      // are tested before Opaque, so that no pixel outside the picture is asked for.
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + dx;
        const int ny = y + dy;
        edge = edge || nx < 0 || ny < 0 || nx >= leafy.Width() || ny >= leafy.Height() || !leafy.Opaque(nx, ny);
      }
      EXPECT_TRUE(edge) << "dark green inside a leaf at " << x << "," << y;
    }
  }
}

// The shoes are one shape on rows 194-202: each of those rows is one run of black.
TEST(PictureContent, TheShoesAreOneShapeAcrossTheirMiddleRows) {
  const PictureReader body{BodyPicture};
  for (int y = 194; y <= 202; ++y) {
    int runs = 0;
    for (int x = 0; x < body.Width(); ++x) {
      // Counts where runs begin: a black pixel with no black to its left. Black on columns 5-50
      // gives 1, a gap at column 34 would give 2, and a row without black gives 0 and fails too.
      // Testing x == 0 first keeps x - 1 from becoming -1.
      runs += body.At(x, y) == Black && (x == 0 || body.At(x - 1, y) != Black) ? 1 : 0;
    }
    EXPECT_EQ(runs, 1) << "row " << y;
  }
}

// The chin narrows to the neck: the face's skin is no wider on a row than on the row above.
TEST(PictureContent, TheChinNarrowsToTheNeck) {
  for (std::size_t f = 0; f < Heads.size(); ++f) {
    const PictureReader head{Heads[f]};
    // Row 65 has no row above to be compared with, so it passes at any width. Equal widths pass as
    // well.
    int above = INT_MAX;
    for (int y = 65; y <= 71; ++y) {
      int skin = 0;
      for (int x = 0; x < head.Width(); ++x) {
        skin += head.At(x, y) == Skin ? 1 : 0;
      }
      EXPECT_LE(skin, above) << "frame " << f << " row " << y;
      above = skin;
    }
  }
}

// The rightmost opaque column of a row: in a profile frame, the face's front.
int Front(const PictureReader& head, int row) {
  int front = -1;
  for (int x = 0; x < head.Width(); ++x) {
    front = head.Opaque(x, row) ? x : front;
  }
  return front;
}

// The profile is a face: a forehead that slopes back above the brow, a notch at the root
// of the nose, lips that part on the mouth's rows with the mouth opening there, and an
// upper lip and a chin that come forward of the parting; the chin grows as the head turns.
TEST(PictureContent, TheProfileIsAFace) {
  int chinBefore = 0;
  for (std::size_t f = 3; f < Heads.size(); ++f) {
    const PictureReader head{Heads[f]};
    int browRow = 40;
    for (int y = 40; y <= 45; ++y) {
      browRow = Front(head, y) > Front(head, browRow) ? y : browRow;
    }
    const int brow = Front(head, browRow);
    for (int y = 37; y < browRow; ++y) {
      EXPECT_LE(Front(head, y), Front(head, y + 1)) << "frame " << f << ": the forehead slopes back, row " << y;
    }
    EXPECT_LE(Front(head, 37), brow - 3) << "frame " << f << ": the forehead slopes back above the brow";
    for (const int y : {46, 47}) {
      EXPECT_LT(Front(head, y), brow) << "frame " << f << ": the notch at the root of the nose, row " << y;
    }

    int parting = 58;
    for (int y = 58; y <= 64; ++y) {
      parting = Front(head, y) < Front(head, parting) ? y : parting;
    }
    const int lips = Front(head, parting);
    EXPECT_TRUE(parting >= 60 && parting <= 63) << "frame " << f << ": the lips part on row " << parting;
    EXPECT_EQ(head.At(lips, parting), Red) << "frame " << f << ": the mouth opens where the lips part";
    int upperLip = 0;
    for (int y = 58; y < parting; ++y) {
      upperLip = std::max(upperLip, Front(head, y));
    }
    int chin = 0;
    for (int y = parting + 1; y <= 64; ++y) {
      chin = std::max(chin, Front(head, y));
    }
    EXPECT_GT(upperLip, lips) << "frame " << f << ": the upper lip";
    EXPECT_GT(chin, lips) << "frame " << f << ": the chin comes forward again below the mouth";
    EXPECT_GE(chin - lips, chinBefore) << "frame " << f << ": the chin grows as the head turns";
    chinBefore = chin - lips;
  }
  EXPECT_GE(chinBefore, 2) << "the chin in profile";
}

// The rightmost skin pixel of a row within columns first-last, or -1.
int SkinEnd(const PictureReader& picture, int row, int first, int last) {
  int end = -1;
  for (int x = first; x <= last; ++x) {
    end = picture.At(x, row) == Skin ? x : end;
  }
  return end;
}

// The hands read as hands: the left one a fist with a thumb parted from its fingers by a
// pixel of jacket; both rounded at their front, reaching their last column on three rows
// or more while their top and bottom rows stay two columns behind.
TEST(PictureContent, TheHandsAreRoundedFists) {
  const PictureReader body{BodyPicture};
  bool thumb = false;
  for (int y = 46; y <= 53; ++y) {
    for (int x = 37; x <= 48; ++x) {
      thumb = thumb || (body.At(x, y) == Red && body.At(x - 1, y) == Skin && body.At(x + 1, y) == Skin);
    }
  }
  EXPECT_TRUE(thumb) << "the left hand's thumb parted from its fingers by a pixel of jacket";

  struct Fist {
    const char* what;
    Box box;
  };
  for (const Fist& fist : {Fist{"the left hand", {36, 49, 46, 53}}, Fist{"the right palm", {60, 74, 47, 53}}}) {
    const Box& box = fist.box;
    int rows = 0;
    int longest = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
      rows = SkinEnd(body, y, box.left, box.right) == box.right ? rows + 1 : 0;
      longest = std::max(longest, rows);
    }
    EXPECT_GE(longest, 3) << fist.what << " reaches column " << box.right << " on " << longest << " rows in a row";
    for (const int y : {box.top, box.bottom}) {
      EXPECT_LE(SkinEnd(body, y, box.left, box.right), box.right - 2) << fist.what << " is round on row " << y;
    }
  }
}

// The pixels of one colour inside a box, in pieces that touch at their sides or corners.
std::vector<std::vector<std::pair<int, int>>> Pieces(const PictureReader& picture, int colour, Box box) {
  std::vector<std::vector<std::pair<int, int>>> pieces;
  std::vector<std::pair<int, int>> seen;
  const auto inside = [&](int x, int y) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom && picture.At(x, y) == colour;
  };
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (!inside(x, y) || std::find(seen.begin(), seen.end(), std::pair{x, y}) != seen.end()) {
        continue;
      }
      std::vector<std::pair<int, int>> piece = {{x, y}};
      seen.emplace_back(x, y);
      for (std::size_t i = 0; i < piece.size(); ++i) {
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const std::pair next{piece[i].first + dx, piece[i].second + dy};
            if (inside(next.first, next.second) && std::find(seen.begin(), seen.end(), next) == seen.end()) {
              piece.push_back(next);
              seen.push_back(next);
            }
          }
        }
      }
      pieces.push_back(piece);
    }
  }
  return pieces;
}

// The bird's wood-brown marks are clean: one wing edge, which crosses rows 3-6 rising
// towards the back in a curve (each row's left end further right than the row's below, by
// steps that grow), a tail of two streaks on columns 20-24, each a line on one row, and no
// pixel on its own.
TEST(PictureContent, TheBirdHasOneCleanWingEdgeAndATailOfTwoStreaks) {
  const PictureReader bird{BirdPicture};
  EXPECT_EQ(Pieces(bird, WoodBrown, {10, 19, 0, 14}).size(), 1U) << "one wing edge";
  std::vector<int> lefts;
  for (int y = 6; y >= 3; --y) {
    int left = -1;
    for (int x = 19; x >= 10; --x) {
      left = bird.At(x, y) == WoodBrown ? x : left;
    }
    ASSERT_GE(left, 0) << "the wing edge crosses row " << y;
    lefts.push_back(left);
  }
  for (std::size_t i = 1; i < lefts.size(); ++i) {
    EXPECT_GT(lefts[i], lefts[i - 1]) << "the wing edge rises towards the back, row " << 6 - static_cast<int>(i);
    if (i > 1) {
      EXPECT_GE(lefts[i] - lefts[i - 1], lefts[i - 1] - lefts[i - 2]) << "the wing edge curves";
    }
  }
  EXPECT_GT(lefts.back() - lefts[lefts.size() - 2], lefts[1] - lefts[0]) << "the wing edge curves";

  const auto tail = Pieces(bird, WoodBrown, {20, 24, 0, 14});
  EXPECT_EQ(tail.size(), 2U) << "a tail of two streaks";
  for (const auto& streak : tail) {
    EXPECT_TRUE(std::all_of(streak.begin(), streak.end(), [&](const auto& p) { return p.second == streak[0].second; }))
        << "a streak lies on one row";
    EXPECT_GE(streak.size(), 3U) << "a streak on row " << streak[0].second;
  }

  for (const auto& piece : Pieces(bird, WoodBrown, {0, 24, 0, 14})) {
    EXPECT_GT(piece.size(), 1U) << "a lone wood-brown pixel at " << piece[0].first << "," << piece[0].second;
  }
}

TEST(PictureContent, ColourCountsLieWithinThreePerCentOfThoseMeant) {
  using namespace pictures::census;
  for (const Census& picture : Pictures()) {
    const std::array<int, 16> counts = Counts(picture.block);
    // A pixel in the wrong colour is counted twice, once missing and once too many, hence the
    // halving in Distance. For the bird's 154 visible pixels a sum of 9 gives 9 / 2 / 154, about
    // 0.029, and passes. Nine surplus pixels would give that same sum, so the visible total is
    // tested apart: the limit is 0.03 x 154 = 4.62, and 9 fails.
    EXPECT_LE(Distance(counts, picture.expected), 0.03) << picture.name;
    EXPECT_LE(std::abs(Visible(counts) - Visible(picture.expected)), 0.03 * Visible(picture.expected))
        << picture.name << " has " << Visible(counts) << " visible pixels";
    // Apart from 7, the transparent entry that is skipped below, these entries are expected to be
    // empty in all the pictures. A single pixel could hide within the three per cent, so they are
    // compared with zero.
    for (const std::size_t entry : {1U, 7U, 8U, 13U, 14U}) {
      if (entry != 7) {
        EXPECT_EQ(counts[entry], 0) << picture.name << " uses entry " << entry;
      }
    }
  }
}

}  // namespace
