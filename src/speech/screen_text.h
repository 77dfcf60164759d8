#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/screen_box.h"

namespace speech {

using screen::ScreenBox;

// The text on the screen, as the drawing library wrote it, for reading the screen
// aloud: where each text stands and what it says. A text stays until a fill covers
// part of it. Text put before the origin of the viewport it was written in (at a
// negative position) stands outside the area the program works in: an aside, like the
// closing screen's credit line left of the question area, which is not read.
class ScreenText {
 public:
  // `text` (code page 437) was written from the top-left of `box` over the whole box,
  // while the viewport was `viewport`.
  void Write(const ScreenBox& box, const ScreenBox& viewport, std::string_view text);
  // `box` was filled: the text it reaches is gone.
  void Fill(const ScreenBox& box);
  void Clear() { texts_.clear(); }

  // The screen's lines, top to bottom; a line is the texts that stand at the same height,
  // left to right, with a space between them. Taking them marks them as read.
  std::vector<std::string> TakeAllLines();
  // Only the lines of what was written since it was last read.
  std::vector<std::string> TakeNewLines();
  // All of the screen's lines, leaving what was read as it was.
  [[nodiscard]] std::vector<std::string> Lines() const;

 private:
  struct Text {
    ScreenBox box;
    std::string text;
    bool read = false;
  };
  std::vector<std::string> TakeLines(bool newOnly);
  static std::vector<std::string> LinesOf(std::vector<const Text*> shown);

  // In the order written.
  std::vector<Text> texts_;
};

}  // namespace speech
