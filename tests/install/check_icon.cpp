// Checks one installed icon and says what is wrong with it:
//   check_icon <png> <size>
// The icon is a size x size picture of the puppet in whole pixels: every pixel fully
// transparent or fully opaque in one of the puppet's colours, the red cap and the skin
// both there, the corners clear and the puppet centred to within a pixel.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Black = 0xFF000000U;
constexpr std::uint32_t CapRed = 0xFFAA0000U;
constexpr std::uint32_t Skin = 0xFFFFCE86U;
constexpr std::uint32_t Wood = 0xFFD7A65DU;
constexpr std::uint32_t White = 0xFFFFFFFFU;
const std::set<std::uint32_t> PuppetColours = {Black, CapRed, Skin, Wood, White};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  [[nodiscard]] std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

bool ReadPng(const char* path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) {
    std::fprintf(stderr, "%s: %s\n", path, image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "%s: %s\n", path, image.message);
    return false;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    picture.argb.push_back(std::uint32_t{rgba[i + 3]} << 24 | std::uint32_t{rgba[i]} << 16 |
                           std::uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check_icon <png> <size>\n");
    return 2;
  }
  const char* path = argv[1];
  const int size = std::stoi(argv[2]);
  Picture picture;
  if (!ReadPng(path, picture)) {
    return 1;
  }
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
        const std::uint32_t pixel = picture.At(x, y);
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
      if (picture.At(x, y) >> 24 != 0) {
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
