// Writes the desktop icons, the puppet's head as the window shows it too:
//
//   make_icons <folder>   writes <folder>/tobbel-<size>.png for 32, 64, 128 and 256

#include <cstdio>
#include <filesystem>
#include <string>

#include "pictures/head_icon.h"
#include "platform/png_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const int size : pictures::HeadIconSizes) {
    const std::string path = (folder / ("tobbel-" + std::to_string(size) + ".png")).string();
    if (!platform::WritePng(path, size, size, pictures::HeadIcon(size))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
