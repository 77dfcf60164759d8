// Checks one installed icon and says what is wrong with it:
//   check_icon <png> <size>
// The icon is a size x size picture of the puppet in whole pixels: every pixel fully
// transparent or fully opaque in one of the puppet's colours, the red cap and the skin
// both there, the corners clear and the puppet centred to within a pixel.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/png_file.h"

namespace {

constexpr std::uint32_t Black = 0xFF000000U;
constexpr std::uint32_t CapRed = 0xFFAA0000U;
constexpr std::uint32_t Skin = 0xFFFFCE86U;
constexpr std::uint32_t Wood = 0xFFD7A65DU;
constexpr std::uint32_t White = 0xFFFFFFFFU;
const std::set<std::uint32_t> PuppetColours = {Black, CapRed, Skin, Wood, White};

std::uint32_t At(const tools::PngPicture& picture, int x, int y) {
  return picture.argb[static_cast<std::size_t>(y * picture.width + x)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check_icon <png> <size>\n");
    return 2;
  }
  const char* path = argv[1];
  const int size = std::stoi(argv[2]);
  const std::optional<tools::PngPicture> read = tools::ReadPng(path);
  if (!read) {
    std::fprintf(stderr, "%s: cannot be read as a PNG\n", path);
    return 1;
  }
  const tools::PngPicture& picture = *read;
  std::vector<std::string> faults;
  if (picture.width != size || picture.height != size) {
    faults.push_back("is " + std::to_string(picture.width) + " x " + std::to_string(picture.height));
  } else {
    int left = size;
    int right = -1;
    int top = size;
    int bottom = -1;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint32_t pixel = At(picture, x, y);
        if (pixel >> 24 == 0) {
          continue;
        }
        colours.insert(pixel);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    for (const std::uint32_t colour : colours) {
      if (!PuppetColours.contains(colour)) {
        char text[64];
        std::snprintf(text, sizeof text, "has the colour %08X, not one of the puppet's", colour);
        faults.emplace_back(text);
      }
    }
    if (!colours.contains(CapRed) || !colours.contains(Skin)) {
      faults.emplace_back("lacks the red cap or the skin");
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
      if (At(picture, x, y) >> 24 != 0) {
        faults.push_back("has an opaque corner at " + std::to_string(x) + "," + std::to_string(y));
      }
    }
    if (right >= 0 && (std::abs(left - (size - 1 - right)) > 1 || std::abs(top - (size - 1 - bottom)) > 1)) {
      faults.push_back("is not centred: the puppet covers " + std::to_string(left) + "-" + std::to_string(right) +
                       " x " + std::to_string(top) + "-" + std::to_string(bottom));
    }
  }
  for (const std::string& fault : faults) {
    std::fprintf(stderr, "%s %s\n", path, fault.c_str());
  }
  return faults.empty() ? 0 : 1;
}
