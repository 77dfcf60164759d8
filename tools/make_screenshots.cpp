// Renders the screenshots that software centres show, from the game itself played on
// the scripted machine, at scale 2 in whole pixels as a window shows it:
//
//   make_screenshots <folder>   writes first-question.png, lies.png and closing.png

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "platform/scaler/screen_scaler.h"
#include "platform/test/test_machine.h"
#include "platform/video_memory.h"
#include "shell/program.h"
#include "tools/png_file.h"

namespace {

using platform::TestMachine;

constexpr int Scale = 2;
// A time of day whose random background is light blue.
constexpr std::uint64_t BlueMorning = 7919;

std::filesystem::path folder;
bool written = true;

void Save(const platform::TestMachine& machine, const std::string& name) {
  constexpr int Width = platform::ScreenWidth * Scale;
  constexpr int Height = platform::ScreenHeight * Scale;
  platform::ScreenScaler scaler;
  scaler.Place(Width, Height);
  const platform::VideoMemory& video = machine.Video();
  std::vector<std::uint32_t> enlarged(static_cast<std::size_t>(Width) * Height);
  scaler.Draw(video, platform::WholeScreen, platform::PresentedPalette(video), enlarged.data(), Width);
  const std::string path = (folder / (name + ".png")).string();
  if (!tools::WritePng(path, Width, Height, enlarged)) {
    std::fprintf(stderr, "make_screenshots: cannot write %s\n", path.c_str());
    written = false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_screenshots <folder>\n");
    return 2;
  }
  folder = argv[1];
  std::filesystem::create_directories(folder);
  TestMachine machine(TestMachine::Setup{.timeOfDay = BlueMorning});
  const platform::MachineScope installed(machine);
  // Right, a lie, right, then lies with leaves until the bird lands.
  machine.Do([&machine] { Save(machine, "first-question"); }).Type("312");
  machine.Do([&machine] { Save(machine, "lies"); })
      .Type("1111111111")
      .Do([&machine] { Save(machine, "closing"); })
      .Key(platform::key::Enter);
  machine.ForceRandomReals(std::vector<double>(9, 0.75));
  shell::RunTobbel();
  return written ? 0 : 1;
}
