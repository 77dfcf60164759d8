#include "pictures/head_icon.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"
#include "platform/video_memory.h"

namespace pictures {

namespace {

constexpr int TransparentEntry = 7;

// The part of the picture an icon shows, and how many icon pixels a picture pixel takes.
struct IconLayout {
  int size;
  int scale;
  int left;
  int top;
  int width;
  int height;
};

constexpr int HeadWidth = (HeadFrame0[0] | (HeadFrame0[1] << 8)) + 1;
constexpr int HeadHeight = (HeadFrame0[2] | (HeadFrame0[3] << 8)) + 1;

// The whole head fits only from 128 up. Below that the icon is a square of the face from
// the cap's brim to the smile, 31 pixels wide so that it stays symmetric about the nose.
constexpr std::array<IconLayout, HeadIconSizes.size()> Layouts = {{
    {.size = 32, .scale = 1, .left = 4, .top = 32, .width = 31, .height = 31},
    {.size = 64, .scale = 2, .left = 4, .top = 32, .width = 31, .height = 31},
    {.size = 128, .scale = 1, .left = 0, .top = 0, .width = HeadWidth, .height = HeadHeight},
    {.size = 192, .scale = 2, .left = 0, .top = 0, .width = HeadWidth, .height = HeadHeight},
    {.size = 256, .scale = 3, .left = 0, .top = 0, .width = HeadWidth, .height = HeadHeight},
    {.size = 512, .scale = 6, .left = 0, .top = 0, .width = HeadWidth, .height = HeadHeight},
}};

constexpr bool FitsInside(const IconLayout& layout) {
  return layout.left >= 0 && layout.top >= 0 && layout.left + layout.width <= HeadWidth &&
         layout.top + layout.height <= HeadHeight && layout.width * layout.scale <= layout.size &&
         layout.height * layout.scale <= layout.size;
}
static_assert(std::all_of(Layouts.begin(), Layouts.end(), FitsInside),
              "every icon shows a part of the head that fits in it");

// The colours the game shows once the puppet stands on the screen: the mode's standard
// colours with the puppet's skin, wood and orange in their registers, as the program
// start puts them there.
std::array<std::uint32_t, 16> PuppetPalette() {
  const auto video = std::make_unique<platform::VideoMemory>();
  platform::ResetVideo(*video);
  for (const PuppetColour& colour : PuppetColours) {
    video->colourRegisters[static_cast<std::size_t>(colour.colourRegister)] = {static_cast<std::uint8_t>(colour.red),
                                                                               static_cast<std::uint8_t>(colour.green),
                                                                               static_cast<std::uint8_t>(colour.blue)};
  }
  return platform::PresentedPalette(*video);
}

}  // namespace

std::vector<std::uint32_t> HeadIcon(int size) {
  const auto* layout =
      std::find_if(Layouts.begin(), Layouts.end(), [size](const IconLayout& known) { return known.size == size; });
  if (layout == Layouts.end()) {
    throw std::invalid_argument("the icon is not drawn in that size");
  }
  const std::array<std::uint32_t, 16> palette = PuppetPalette();
  const PictureReader head{HeadFrame0};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), 0U);
  const int originX = (size - layout->width * layout->scale) / 2;
  const int originY = (size - layout->height * layout->scale) / 2;
  for (int y = 0; y < layout->height * layout->scale; ++y) {
    for (int x = 0; x < layout->width * layout->scale; ++x) {
      const int entry = head.At(layout->left + x / layout->scale, layout->top + y / layout->scale);
      if (entry != TransparentEntry) {
        const int at = (originY + y) * size + originX + x;
        pixels[static_cast<std::size_t>(at)] = palette[static_cast<std::size_t>(entry)];
      }
    }
  }
  return pixels;
}

}  // namespace pictures
