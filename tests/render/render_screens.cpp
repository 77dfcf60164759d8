// Renders the game's screens and pictures to PNG files, to look at them:
//   render_screens <folder>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "graphics/graph.h"
#include "graphics/stroked_font.h"
#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"
#include "platform/keyboard_buffer.h"
#include "platform/png_file.h"
#include "platform/test/test_machine.h"
#include "shell/program.h"
#include "support/graphics_fixture.h"
#include "support/machine_scope.h"

namespace {

using platform::TestMachine;

std::filesystem::path folder;

void SaveScreen(const std::string& name) {
  const std::string path = (folder / (name + ".png")).string();
  platform::WritePng(path, platform::ScreenWidth, platform::ScreenHeight, TestMachine::ScreenColours());
  std::printf("%s\n", path.c_str());
}

// One run of the game with a seed that picks the background, an answer script, and a
// picture taken at the first answer wait and at the end.
void RenderGame(const std::string& name, std::uint64_t timeOfDay, const std::string& answers,
                std::vector<double> randomReals = {}) {
  TestMachine machine(TestMachine::Setup{.timeOfDay = timeOfDay});
  support::MachineScope scope(machine);
  machine.ForceRandomReals(std::move(randomReals));
  machine.Do([&name] { SaveScreen(name + "-first-question"); });
  machine.Type(answers);
  if (answers.size() == 13) {
    machine.Do([&name] { SaveScreen(name + "-closing"); }).Key(platform::key::Enter);
  }
  shell::RunTobbel();
}

// Question `number` as it waits for its answer, after right answers to those before.
void RenderQuestion(int number, std::uint64_t timeOfDay) {
  TestMachine machine(TestMachine::Setup{.timeOfDay = timeOfDay});
  support::MachineScope scope(machine);
  machine.Type(std::string("3224323222231").substr(0, static_cast<std::size_t>(number - 1)));
  machine.Do([number] { SaveScreen("question-" + std::to_string(number)); }).Key(platform::key::Escape);
  shell::RunTobbel();
}

// The first seed that gives each background colour: 9, 12, 10.
std::uint64_t SeedFor(int wantedCorner) {
  for (std::uint64_t seed = 1;; ++seed) {
    TestMachine machine(TestMachine::Setup{.timeOfDay = seed});
    support::MachineScope scope(machine);
    machine.Key(platform::key::Escape);
    shell::RunTobbel();
    if (TestMachine::PixelIndex(639, 0) == wantedCorner) {
      return seed;
    }
  }
}

void RenderOpeningScenes() {
  const std::vector<std::pair<const char*, int>> backgrounds = {{"blue", 9}, {"red", 12}, {"green", 10}};
  for (const auto& [colour, entry] : backgrounds) {
    TestMachine machine(TestMachine::Setup{.timeOfDay = SeedFor(entry)});
    support::MachineScope scope(machine);
    machine.Do([colour] { SaveScreen(std::string("opening-") + colour); }).Key(platform::key::Escape);
    shell::RunTobbel();
  }
}

// The eleven pictures enlarged with whole pixels, on the light-blue background.
void RenderPictures() {
  struct Named {
    const char* name;
    std::span<const std::uint8_t> block;
  };
  const std::vector<Named> pictures = {{"head-frame-0", pictures::HeadFrame0},
                                       {"head-frame-1", pictures::HeadFrame1},
                                       {"head-frame-2", pictures::HeadFrame2},
                                       {"head-frame-3", pictures::HeadFrame3},
                                       {"head-frame-4", pictures::HeadFrame4},
                                       {"head-frame-5", pictures::HeadFrame5},
                                       {"head-frame-6", pictures::HeadFrame6},
                                       {"nose-segment", pictures::NoseSegment},
                                       {"leafy-nose-segment", pictures::LeafyNoseSegment},
                                       {"bird", pictures::BirdPicture},
                                       {"body", pictures::BodyPicture}};
  TestMachine machine;
  support::MachineScope scope(machine);
  support::OpenGraphics();
  for (const pictures::PuppetColour& colour : pictures::PuppetColours) {
    graphics::SetRGBPalette(colour.colourRegister, colour.red, colour.green, colour.blue);
  }
  const std::array<std::uint32_t, 16> palette = platform::PresentedPalette(platform::Video());
  constexpr int Scale = 4;
  for (const Named& picture : pictures) {
    const pictures::PictureReader reader{picture.block};
    const int width = reader.Width();
    const int height = reader.Height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height * Scale * Scale));
    for (int y = 0; y < height * Scale; ++y) {
      for (int x = 0; x < width * Scale; ++x) {
        const int colour = reader.At(x / Scale, y / Scale);
        pixels[static_cast<std::size_t>(y * width * Scale + x)] =
            palette[static_cast<std::size_t>(reader.Opaque(x / Scale, y / Scale) ? colour : 9)];
      }
    }
    const std::string path = (folder / (std::string(picture.name) + ".png")).string();
    platform::WritePng(path, width * Scale, height * Scale, pixels);
    std::printf("%s\n", path.c_str());
  }
  graphics::CloseGraph();
}

// Every printable character of both fonts and two of the quiz's lines.
void RenderFonts() {
  TestMachine machine;
  support::MachineScope scope(machine);
  support::OpenGraphics();
  std::string characters;
  for (int code = 32; code < 255; ++code) {
    characters.push_back(static_cast<char>(code));
  }
  for (std::size_t line = 0; line * 64 < characters.size(); ++line) {
    graphics::OutTextXY(8, 8 + 12 * static_cast<int>(line), std::string_view(characters).substr(line * 64, 64));
  }
  graphics::SetTextStyle(graphics::RegisterFont(graphics::BuiltInStrokedFont()), graphics::HorizontalDirection, 1);
  for (std::size_t line = 0; line * 32 < characters.size(); ++line) {
    graphics::OutTextXY(8, 60 + 26 * static_cast<int>(line), std::string_view(characters).substr(line * 32, 32));
  }
  graphics::OutTextXY(8, 270, "Vind jij het leuk op school?");
  graphics::OutTextXY(8, 300, "Ja: er zijn \212chte jongens om mee te spelen");
  graphics::OutTextXY(8, 330, "Van pijnhout   (AU !)");
  SaveScreen("fonts");
  graphics::CloseGraph();
}

void RenderBirdFlight() {
  TestMachine machine(TestMachine::Setup{.timeOfDay = SeedFor(9), .keepFrames = true});
  support::MachineScope scope(machine);
  machine.Type("3224323222231").Key(platform::key::Enter);
  shell::RunTobbel();
  const std::vector<platform::PresentedFrame>& frames = machine.Frames();
  // The bird's 35 frames come just before the last one, which adds the closing texts;
  // take every seventh.
  const std::size_t first = frames.size() - 36;
  for (std::size_t k = 0; k < 35; k += 7) {
    const std::string path = (folder / ("bird-flight-" + std::to_string(k) + ".png")).string();
    platform::WritePng(path, platform::ScreenWidth, platform::ScreenHeight, frames[first + k].argb);
    std::printf("%s\n", path.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  folder = argc > 1 ? argv[1] : "screens";
  std::filesystem::create_directories(folder);
  RenderOpeningScenes();
  RenderPictures();
  RenderFonts();
  RenderGame("right", SeedFor(9), "3224323222231");
  RenderGame("lies", SeedFor(12), "1111112111112", std::vector<double>(9, 0.75));
  RenderGame("lies-green", SeedFor(10), "1111112111112", {0.75, 0.2, 0.75, 0.2, 0.75, 0.75, 0.2, 0.75, 0.75});
  RenderBirdFlight();
  for (const int question : {5, 6, 7, 8}) {
    RenderQuestion(question, SeedFor(12));
  }
  return 0;
}
