#include "support/screen_png.h"

#include <filesystem>

#include "platform/test/test_machine.h"
#include "tools/png_file.h"

namespace support {

std::string SaveScreenPng(const std::string& name) {
  std::filesystem::create_directories(TOBBEL_SCREEN_DIR);
  const std::string path = std::string(TOBBEL_SCREEN_DIR) + "/" + name + ".png";
  tools::WritePng(path, platform::ScreenWidth, platform::ScreenHeight, platform::TestMachine::ScreenColours());
  return path;
}

}  // namespace support
