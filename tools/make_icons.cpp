// Makes the icons of the desktop and of the web page, the puppet's head as the window
// shows it too:
//
//   make_icons <folder> <size>...   writes <folder>/tobbel-<size>.png for each size,
//                                   of 32, 64, 128, 192, 256 and 512

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "pictures/head_icon.h"
#include "platform/png_file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons <folder> <size>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (int i = 2; i < argc; ++i) {
    const std::string asked = argv[i];
    const auto* size = std::find_if(pictures::HeadIconSizes.begin(), pictures::HeadIconSizes.end(),
                                    [&asked](int known) { return std::to_string(known) == asked; });
    if (size == pictures::HeadIconSizes.end()) {
      std::fprintf(stderr, "make_icons: no icon of size %s\n", asked.c_str());
      return 2;
    }
    const std::string path = (folder / ("tobbel-" + asked + ".png")).string();
    if (!platform::WritePng(path, *size, *size, pictures::HeadIcon(*size))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
