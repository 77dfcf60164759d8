#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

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
  // Moves on with every change of pixels, palette or registers; a machine presents
  // the screen when it differs from what it last showed.
  std::uint64_t changeCount = 0;

  std::uint8_t* Row(int y) { return pixels.data() + y * ScreenWidth; }
  [[nodiscard]] const std::uint8_t* Row(int y) const { return pixels.data() + y * ScreenWidth; }
  void MarkChanged() { ++changeCount; }
};

// The adapter of this machine; there is exactly one.
VideoMemory& Video();

// Black screen, the default palette entries and the standard colours of the
// 16-colour mode in the colour registers, as after switching the mode on.
void ResetVideo();

// 6-bit DAC value to the 8-bit value a modern display shows.
constexpr std::uint8_t ExpandColourComponent(std::uint8_t value) {
  return static_cast<std::uint8_t>((value * 255 + 31) / 63);
}

// The colour that palette entry `entry` shows now, as 0xAARRGGBB.
std::uint32_t EntryColour(const VideoMemory& video, int entry);

// The 16 entries' colours as 0xAARRGGBB, looked up through the palette and the DAC.
std::array<std::uint32_t, 16> PresentedPalette(const VideoMemory& video);

}  // namespace platform
