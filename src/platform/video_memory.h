#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "screen/screen_box.h"

namespace platform {

// The adapter measures in the screen's boxes.
using screen::Intersect;
using screen::ScreenBox;
using screen::ScreenHeight;
using screen::ScreenWidth;
using screen::Union;
using screen::WholeScreen;

// One colour register of the DAC: red, green and blue on the 6-bit scale 0-63.
struct ColourRegister {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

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

// Black screen, the default palette entries and the standard colours of the
// 16-colour mode in the colour registers, as after switching the mode on.
void ResetVideo(VideoMemory& video);

// 6-bit DAC value to the 8-bit value a modern display shows.
constexpr std::uint8_t ExpandColourComponent(std::uint8_t value) {
  return static_cast<std::uint8_t>((value * 255 + 31) / 63);
}

// The colour that palette entry `entry` shows now, as 0xAARRGGBB.
std::uint32_t EntryColour(const VideoMemory& video, int entry);

// The 16 entries' colours as 0xAARRGGBB, looked up through the palette and the DAC.
std::array<std::uint32_t, 16> PresentedPalette(const VideoMemory& video);

}  // namespace platform
