// Makes the icons of the desktop and of the web page from the puppet's front-view head,
// enlarged with whole pixels on a transparent background:
//
//   make_icons <folder> <size>...   writes <folder>/tobbel-<size>.png for each size,
//                                   of 32, 64, 128, 192, 256 and 512

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"
#include "platform/png_file.h"
#include "platform/video_memory.h"

namespace {

constexpr int TransparentEntry = 7;

// The part of the picture an icon shows, and how many screen pixels a picture pixel takes.
struct IconLayout {
  int size;
  int scale;
  int left;
  int top;
  int width;
  int height;
};

constexpr int HeadWidth = (pictures::HeadFrame0[0] | (pictures::HeadFrame0[1] << 8)) + 1;
constexpr int HeadHeight = (pictures::HeadFrame0[2] | (pictures::HeadFrame0[3] << 8)) + 1;

// The whole head fits only from 128 up. Below that the icon is a square of the face from
// the cap's brim to the smile, 31 pixels wide so that it stays symmetric about the nose.
constexpr std::array<IconLayout, 6> Layouts = {{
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
static_assert(std::ranges::all_of(Layouts, FitsInside), "every icon shows a part of the head that fits in it");

// The colours the game shows once the puppet stands on the screen: the mode's standard
// colours with the puppet's skin, wood and orange in their registers, as the program
// start puts them there.
std::array<std::uint32_t, 16> PuppetPalette() {
  platform::ResetVideo();
  platform::VideoMemory& video = platform::Video();
  for (const pictures::PuppetColour& colour : pictures::PuppetColours) {
    video.colourRegisters[static_cast<std::size_t>(colour.colourRegister)] = {static_cast<std::uint8_t>(colour.red),
                                                                              static_cast<std::uint8_t>(colour.green),
                                                                              static_cast<std::uint8_t>(colour.blue)};
  }
  return platform::PresentedPalette(video);
}

std::vector<std::uint32_t> DrawIcon(const IconLayout& layout, const std::array<std::uint32_t, 16>& palette) {
  const pictures::PictureReader head{pictures::HeadFrame0};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.size * layout.size), 0U);
  const int originX = (layout.size - layout.width * layout.scale) / 2;
  const int originY = (layout.size - layout.height * layout.scale) / 2;
  for (int y = 0; y < layout.height * layout.scale; ++y) {
    for (int x = 0; x < layout.width * layout.scale; ++x) {
      const int entry = head.At(layout.left + x / layout.scale, layout.top + y / layout.scale);
      if (entry != TransparentEntry) {
        const int at = (originY + y) * layout.size + originX + x;
        pixels[static_cast<std::size_t>(at)] = palette[static_cast<std::size_t>(entry)];
      }
    }
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons <folder> <size>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::array<std::uint32_t, 16> palette = PuppetPalette();
  for (int i = 2; i < argc; ++i) {
    const std::string size = argv[i];
    const auto* found = std::find_if(Layouts.begin(), Layouts.end(),
                                     [&size](const IconLayout& layout) { return std::to_string(layout.size) == size; });
    if (found == Layouts.end()) {
      std::fprintf(stderr, "make_icons: no icon of size %s\n", size.c_str());
      return 2;
    }
    const IconLayout& layout = *found;
    const std::string path = (folder / ("tobbel-" + std::to_string(layout.size) + ".png")).string();
    if (!platform::WritePng(path, layout.size, layout.size, DrawIcon(layout, palette))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
