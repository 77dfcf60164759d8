/*
 * Sets the adapter's start state and turns pixel indexes into display colours. The lookup has two
 * stages, from palette entry to colour register to 8-bit components, so changing either table
 * recolours pixels already drawn.
 */
#include "platform/video_memory.h"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 16> DefaultPaletteEntries = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                56, 57, 58, 59, 60, 61, 62, 63};

// The 64 colours of the 16-colour mode: bits 0-2 add 42 to blue, green and red,
// bits 3-5 add 21 to them.
constexpr ColourRegister StandardColour(int index) {
  // Register 20 has bits 2 and 4 set, giving red 42, green 21 and blue 0.
  auto component = [index](int high, int low) {
    return static_cast<std::uint8_t>(((index >> high) & 1) * 42 + ((index >> low) & 1) * 21);
  };
  return {component(2, 5), component(1, 4), component(0, 3)};
}

}  // namespace

void ResetVideo(VideoMemory& video) {
  video.pixels.fill(0);
  video.paletteEntries = DefaultPaletteEntries;
  for (int i = 0; i < 256; ++i) {
    // The 64 colours repeat four times to fill all 256 registers.
    video.colourRegisters[static_cast<std::size_t>(i)] = StandardColour(i % 64);
  }
  video.MarkColoursChanged();
}

std::uint32_t EntryColour(const VideoMemory& video, int entry) {
  // After a reset, entry 6 leads to register 20 and so to 0xFFAA5500, as 42 expands to 170 and 21
  // to 85.
  const ColourRegister& c = video.colourRegisters[video.paletteEntries[static_cast<std::size_t>(entry & 15)]];
  return 0xFF000000U | (std::uint32_t{ExpandColourComponent(c.red)} << 16) |
         (std::uint32_t{ExpandColourComponent(c.green)} << 8) | ExpandColourComponent(c.blue);
}

std::array<std::uint32_t, 16> PresentedPalette(const VideoMemory& video) {
  std::array<std::uint32_t, 16> colours{};
  for (int entry = 0; entry < 16; ++entry) {
    colours[static_cast<std::size_t>(entry)] = EntryColour(video, entry);
  }
  return colours;
}

}  // namespace platform
