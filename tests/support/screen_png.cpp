#include "support/screen_png.h"

#include <filesystem>

#include "tools/png_file.h"

namespace support {

std::string SaveScreenPng(const platform::TestMachine& machine, const std::string& name) {
  std::filesystem::create_directories(TOBBEL_SCREEN_DIR);
  const std::string path = std::string(TOBBEL_SCREEN_DIR) + "/" + name + ".png";
  tools::WritePng(path, platform::ScreenWidth, platform::ScreenHeight, machine.ScreenColours());
  return path;
}

}  // namespace support
