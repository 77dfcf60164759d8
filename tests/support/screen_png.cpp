#include "support/screen_png.h"

#include <filesystem>

#include "platform/png_file.h"
#include "platform/test/test_machine.h"

namespace support {

std::string SaveScreenPng(const std::string& name) {
  std::filesystem::create_directories(TOBBEL_SCREEN_DIR);
  const std::string path = std::string(TOBBEL_SCREEN_DIR) + "/" + name + ".png";
  platform::WritePng(path, platform::ScreenWidth, platform::ScreenHeight, platform::TestMachine::ScreenColours());
  return path;
}

}  // namespace support
