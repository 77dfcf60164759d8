#include "speech/screen_text.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace speech {

void ScreenText::Write(const ScreenBox& box, const ScreenBox& viewport, std::string_view text) {
  if (!box.Empty() && !text.empty() && box.left >= viewport.left && box.top >= viewport.top) {
    texts_.push_back({box, std::string(text)});
  }
}

void ScreenText::Fill(const ScreenBox& box) {
  std::erase_if(texts_, [&box](const Text& text) { return !screen::Intersect(text.box, box).Empty(); });
}

std::vector<std::string> ScreenText::TakeAllLines() { return TakeLines(false); }

std::vector<std::string> ScreenText::TakeNewLines() { return TakeLines(true); }

std::vector<std::string> ScreenText::Lines() const {
  std::vector<const Text*> shown;
  for (const Text& text : texts_) {
    shown.push_back(&text);
  }
  return LinesOf(std::move(shown));
}

std::vector<std::string> ScreenText::TakeLines(bool newOnly) {
  std::vector<const Text*> shown;
  for (Text& text : texts_) {
    if (!newOnly || !text.read) {
      shown.push_back(&text);
    }
    text.read = true;
  }
  return LinesOf(std::move(shown));
}

std::vector<std::string> ScreenText::LinesOf(std::vector<const Text*> shown) {
  std::stable_sort(shown.begin(), shown.end(), [](const Text* a, const Text* b) {
    return std::tie(a->box.top, a->box.left) < std::tie(b->box.top, b->box.left);
  });
  std::vector<std::string> lines;
  int lineTop = 0;
  for (const Text* text : shown) {
    if (lines.empty() || text->box.top != lineTop) {
      lines.emplace_back();
      lineTop = text->box.top;
    } else {
      lines.back().push_back(' ');
    }
    lines.back() += text->text;
  }
  return lines;
}

}  // namespace speech
