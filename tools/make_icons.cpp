// Makes the icons of the desktop and of the web page, the puppet's head as the window
// shows it too:
//
//   make_icons <folder> <size>...   writes <folder>/tobbel-<size>.png for each size,
//                                   of 32, 64, 128, 192, 256 and 512

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/head_icon.h"
#include "tools/png_file.h"

namespace {

// The size a command-line word writes, or 0 if it writes no number; HeadIcon says
// which sizes there are.
int SizeIn(std::string_view word) {
  int size = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
  return error == std::errc{} && end == word.data() + word.size() ? size : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons <folder> <size>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (int i = 2; i < argc; ++i) {
    const int size = SizeIn(argv[i]);
    std::vector<std::uint32_t> icon;
    try {
      icon = pictures::HeadIcon(size);
    } catch (const std::invalid_argument&) {
      std::fprintf(stderr, "make_icons: no icon of size %s\n", argv[i]);
      return 2;
    }
    const std::string path = (folder / ("tobbel-" + std::to_string(size) + ".png")).string();
    if (!tools::WritePng(path, size, size, icon)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
