#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace platform {

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

// One colour register of the DAC: red, green and blue on the 6-bit scale 0-63.
struct ColourRegister {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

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

// What the display adapter holds: one palette index a pixel, the 16 palette entries
// with the colour register each shows, and the 256 colour registers.
struct VideoMemory {
  std::array<std::uint8_t, ScreenWidth * ScreenHeight> pixels{};
  std::array<std::uint8_t, 16> paletteEntries{};
  std::array<ColourRegister, 256> colourRegisters{};
  // Moves on with every change of pixels, palette or registers: a program that polls
  // with nothing changing between polls is waiting.
  std::uint64_t changeCount = 0;
  // What changed since the screen was last presented, so that only that is shown anew.
  ScreenBox changed = WholeScreen;

  std::uint8_t* Row(int y) { return pixels.data() + y * ScreenWidth; }
  [[nodiscard]] const std::uint8_t* Row(int y) const { return pixels.data() + y * ScreenWidth; }

  // Pixels in `box` were drawn (the box is cut to the screen).
  void MarkChanged(const ScreenBox& box) {
    changed = Union(changed, Intersect(box, WholeScreen));
    ++changeCount;
  }
  // A palette entry or colour register changed: every pixel may show another colour.
  void MarkColoursChanged() { MarkChanged(WholeScreen); }
  // The display lost what it showed (uncovered, resized): present all of it again,
  // without counting as drawing.
  void NeedRedraw() { changed = WholeScreen; }
  ScreenBox TakeChanged() { return std::exchange(changed, ScreenBox{}); }
};

// The adapter of this machine; there is exactly one.
VideoMemory& Video();

// Black screen, the default palette entries and the standard colours of the
// 16-colour mode in the colour registers, as after switching the mode on.
void ResetVideo(VideoMemory& video);
inline void ResetVideo() { ResetVideo(Video()); }

// 6-bit DAC value to the 8-bit value a modern display shows.
constexpr std::uint8_t ExpandColourComponent(std::uint8_t value) {
  return static_cast<std::uint8_t>((value * 255 + 31) / 63);
}

// The colour that palette entry `entry` shows now, as 0xAARRGGBB.
std::uint32_t EntryColour(const VideoMemory& video, int entry);

// The 16 entries' colours as 0xAARRGGBB, looked up through the palette and the DAC.
std::array<std::uint32_t, 16> PresentedPalette(const VideoMemory& video);

}  // namespace platform
