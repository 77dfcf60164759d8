#include "platform/screen_conversion.h"

#include <array>
#include <cstdint>

namespace platform {

void ConvertScreen(const VideoMemory& video, void* pixels, int pitch) {
  const std::array<std::uint32_t, 16> colours = PresentedPalette(video);
  auto* row = static_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < ScreenHeight; ++y, row += pitch) {
    const std::uint8_t* source = video.Row(y);
    auto* target = reinterpret_cast<std::uint32_t*>(row);
    for (int x = 0; x < ScreenWidth; ++x) {
      target[x] = colours[source[x] & 15U];
    }
  }
}

}  // namespace platform
