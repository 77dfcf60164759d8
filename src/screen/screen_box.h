#pragma once

#include <algorithm>

// The screen's size and boxes on it: what the video memory, the drawing library and the
// text on the screen all measure in.
namespace screen {

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

// A box of screen pixels, edges included; empty when right < left.
struct ScreenBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  [[nodiscard]] constexpr bool Empty() const { return right < left || bottom < top; }
  [[nodiscard]] constexpr int Width() const { return right - left + 1; }
  [[nodiscard]] constexpr int Height() const { return bottom - top + 1; }
  friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

inline constexpr ScreenBox WholeScreen{0, 0, ScreenWidth - 1, ScreenHeight - 1};

// The smallest box holding both.
constexpr ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
  if (a.Empty()) {
    return b;
  }
  if (b.Empty()) {
    return a;
  }
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The part that lies in both, empty if none does.
constexpr ScreenBox Intersect(const ScreenBox& a, const ScreenBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace screen
