// Renders the game's screens and pictures to PNG files, to look at them:
//   render_screens <folder>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/font8x8.h"
#include "graphics/graph.h"
#include "graphics/stroked_font.h"
#include "pictures/image_block.h"
#include "pictures/picture_reader.h"
#include "pictures/picture_set.h"
#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "platform/test/test_machine.h"
#include "shell/program.h"
#include "support/game_facts.h"
#include "support/graphics_fixture.h"
#include "tools/png_file.h"

// The pictures and the 8x8 font as they were before the latest redraw, kept here only to
// show them beside today's on the before/after sheet.
namespace before {
// Each included file supplies the initialiser of the constant above it, which is why the semicolon
// stands on a line of its own. LookBefore passes the picture constants as template arguments, so
// they have to stay compile-time constants.
inline constexpr std::string_view Body =
#include "before/body.art"
    ;
inline constexpr std::string_view HeadFrame0 =
#include "before/head_frame_0.art"
    ;
inline constexpr std::string_view HeadFrame1 =
#include "before/head_frame_1.art"
    ;
inline constexpr std::string_view HeadFrame2 =
#include "before/head_frame_2.art"
    ;
inline constexpr std::string_view HeadFrame3 =
#include "before/head_frame_3.art"
    ;
inline constexpr std::string_view HeadFrame4 =
#include "before/head_frame_4.art"
    ;
inline constexpr std::string_view HeadFrame5 =
#include "before/head_frame_5.art"
    ;
inline constexpr std::string_view HeadFrame6 =
#include "before/head_frame_6.art"
    ;
inline constexpr std::string_view NoseSegment =
#include "before/nose_segment.art"
    ;
inline constexpr std::string_view LeafyNoseSegment =
#include "before/leafy_nose_segment.art"
    ;
inline constexpr std::string_view Bird =
#include "before/bird.art"
    ;
// Unlike the pictures, this goes to Font8x8FromArt as an ordinary argument, which turns it into a
// glyph table.
inline constexpr std::string_view Font =
#include "before/font8x8.art"
    ;
}  // namespace before

namespace {

using platform::TestMachine;

// Set once by main before anything is rendered; every function that writes a file puts it here.
std::filesystem::path folder;

// Writes the screen as it is at the moment of the call. Scripts call it from a Do step, so the
// picture shows the game waiting at that point.
void SaveScreen(const TestMachine& machine, const std::string& name) {
  const std::string path = (folder / (name + ".png")).string();
  tools::WritePng(path, platform::ScreenWidth, platform::ScreenHeight, machine.ScreenColours());
  std::printf("%s\n", path.c_str());
}

// Graphics opened with the puppet's colours in their registers, as the game has them
// after its opening scene; the palette as it then shows.
std::array<std::uint32_t, 16> OpenGraphicsInThePuppetsColours() {
  // Opens graphics first, because the colour registers set below belong to the open screen. It
  // needs a MachineScope in force and leaves graphics open, so the caller has to close them.
  support::OpenGraphics();
  for (const pictures::PuppetColour& colour : pictures::PuppetColours) {
    graphics::SetRGBPalette(colour.colourRegister, colour.red, colour.green, colour.blue);
  }
  return platform::PresentedPalette(platform::Video());
}

// One run of the game with a seed that picks the background, an answer script, and a
// picture taken at the first answer wait and at the end.
void RenderGame(const std::string& name, std::uint64_t timeOfDay, const std::string& answers,
                std::vector<double> randomReals = {}) {
  TestMachine machine(TestMachine::Setup{.timeOfDay = timeOfDay});
  platform::MachineScope scope(machine);
  machine.ForceRandomReals(std::move(randomReals));
  machine.Do([&machine, &name] { SaveScreen(machine, name + "-first-question"); });
  machine.Type(answers);
  if (answers.size() == 13) {
    machine.Do([&machine, &name] { SaveScreen(machine, name + "-closing"); }).Key(platform::key::Enter);
  }
  shell::RunTobbel();
}

// Question `number` as it waits for its answer, after right answers to those before.
void RenderQuestion(int number, std::uint64_t timeOfDay) {
  TestMachine machine(TestMachine::Setup{.timeOfDay = timeOfDay});
  platform::MachineScope scope(machine);
  machine.Type(support::RightAnswerDigits().substr(0, static_cast<std::size_t>(number - 1)));
  machine.Do([&machine, number] { SaveScreen(machine, "question-" + std::to_string(number)); })
      .Key(platform::key::Escape);
  shell::RunTobbel();
}

// The first seed that gives each background colour: 9, 12, 10.
std::uint64_t SeedFor(int wantedCorner) {
  for (std::uint64_t seed = 1;; ++seed) {
    TestMachine machine(TestMachine::Setup{.timeOfDay = seed});
    platform::MachineScope scope(machine);
    machine.Key(platform::key::Escape);
    shell::RunTobbel();
    if (machine.PixelIndex(639, 0) == wantedCorner) {
      return seed;
    }
  }
}

void RenderOpeningScenes() {
  const std::vector<std::pair<const char*, int>> backgrounds = {{"blue", 9}, {"red", 12}, {"green", 10}};
  for (const auto& [colour, entry] : backgrounds) {
    TestMachine machine(TestMachine::Setup{.timeOfDay = SeedFor(entry)});
    platform::MachineScope scope(machine);
    machine.Do([&machine, colour] { SaveScreen(machine, std::string("opening-") + colour); })
        .Key(platform::key::Escape);
    shell::RunTobbel();
  }
}

// The eleven pictures enlarged with whole pixels, on the light-blue background.
void RenderPictures() {
  TestMachine machine;
  platform::MachineScope scope(machine);
  const std::array<std::uint32_t, 16> palette = OpenGraphicsInThePuppetsColours();
  constexpr int Scale = 4;
  for (const support::NamedPicture& picture : support::Pictures) {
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
    tools::WritePng(path, width * Scale, height * Scale, pixels);
    std::printf("%s\n", path.c_str());
  }
  graphics::CloseGraph();
}

// Every printable character of both fonts and two of the quiz's lines.
void RenderFonts() {
  TestMachine machine;
  platform::MachineScope scope(machine);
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
  SaveScreen(machine, "fonts");
  graphics::CloseGraph();
}

void RenderBirdFlight() {
  TestMachine machine(TestMachine::Setup{.timeOfDay = SeedFor(9), .keepFrames = true});
  platform::MachineScope scope(machine);
  machine.Type(support::RightAnswerDigits()).Key(platform::key::Enter);
  shell::RunTobbel();
  const std::vector<platform::PresentedFrame>& frames = machine.Frames();
  // The bird's 35 frames come just before the last one, which adds the closing texts;
  // take every seventh.
  const std::size_t first = frames.size() - 36;
  for (std::size_t k = 0; k < 35; k += 7) {
    const std::string path = (folder / ("bird-flight-" + std::to_string(k) + ".png")).string();
    tools::WritePng(path, platform::ScreenWidth, platform::ScreenHeight, frames[first + k].argb);
    std::printf("%s\n", path.c_str());
  }
}

// One look's pictures and font: today's or those from before the redraw.
struct Look {
  // The spans own nothing, so the picture blocks behind them have to outlive the Look. Only the
  // font table is held by value.
  std::span<const std::uint8_t> body;
  std::array<std::span<const std::uint8_t>, 7> heads;
  std::span<const std::uint8_t> nose;
  std::span<const std::uint8_t> leafyNose;
  std::span<const std::uint8_t> bird;
  graphics::Font8x8Table font;
};

Look TodaysLook() {
  Look look{pictures::BodyPicture,
            {pictures::HeadFrame0, pictures::HeadFrame1, pictures::HeadFrame2, pictures::HeadFrame3,
             pictures::HeadFrame4, pictures::HeadFrame5, pictures::HeadFrame6},
            pictures::NoseSegment,
            pictures::LeafyNoseSegment,
            pictures::BirdPicture,
            {}};
  // The counter is an int because a byte could never reach 256 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    look.font[static_cast<std::size_t>(code)] = graphics::Font8x8Glyph(static_cast<std::uint8_t>(code));
  }
  return look;
}

Look LookBefore() {
  using pictures::ImageBlockOf;
  // The blocks are made from the art by template and not by a call, so there is no temporary for
  // the spans to outlive. The order must follow the members of Look.
  return {ImageBlockOf<before::Body>,
          {ImageBlockOf<before::HeadFrame0>, ImageBlockOf<before::HeadFrame1>, ImageBlockOf<before::HeadFrame2>,
           ImageBlockOf<before::HeadFrame3>, ImageBlockOf<before::HeadFrame4>, ImageBlockOf<before::HeadFrame5>,
           ImageBlockOf<before::HeadFrame6>},
          ImageBlockOf<before::NoseSegment>,
          ImageBlockOf<before::LeafyNoseSegment>,
          ImageBlockOf<before::Bird>,
          graphics::Font8x8FromArt(before::Font)};
}

// Palette entries on a background, drawn over one another as the game draws sprites.
struct Scene {
  int width;
  int height;
  // Row by row, one palette entry a byte. Colours are chosen only when a Sheet shows the scene, so
  // the same scene can be shown with another palette.
  std::vector<std::uint8_t> entries;

  Scene(int w, int h, int background)
      : width(w), height(h), entries(static_cast<std::size_t>(w * h), static_cast<std::uint8_t>(background)) {}
  // Draws a picture with its top-left corner at (left, top); what falls outside is cut off.
  void Draw(std::span<const std::uint8_t> block, int left, int top) {
    const pictures::PictureReader picture{block};
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        if (picture.Opaque(x, y) && left + x >= 0 && top + y >= 0 && left + x < width && top + y < height) {
          entries[static_cast<std::size_t>((top + y) * width + left + x)] = static_cast<std::uint8_t>(picture.At(x, y));
        }
      }
    }
  }
};

// The puppet at the end of a game of lies: the head turned through all seven frames, the
// nose grown with leafy and plain pieces, the bird landed on it.
Scene ClosingPuppet(const Look& look, int background) {
  Scene scene(128, 296, background);
  scene.Draw(look.body, 2, 86);
  // All seven frames go on top of each other at the same place, so whatever a later frame leaves
  // transparent keeps the pixels of an earlier one.
  for (const auto& head : look.heads) {
    scene.Draw(head, 5, 10);
  }
  // The column where the next piece of nose begins. It goes 52, 67, 82, 92, 107 through the four
  // pieces below, which puts the bird at column 99.
  int tip = 52;
  for (const bool leafy : {true, true, false, true}) {
    if (leafy) {
      scene.Draw(look.leafyNose, tip, 48);
      tip += 15;
    } else {
      // Eleven copies, each one column further, draw a plain piece. The tip moves on by only 10,
      // so the next piece starts on the column of the last copy: here 82 to 92, then a leafy piece
      // at 92.
      for (int i = 0; i <= 10; ++i) {
        scene.Draw(look.nose, tip + i, 59);
      }
      tip += 10;
    }
  }
  scene.Draw(look.bird, tip - 8, 44);
  return scene;
}

// The sheet's own colours: its ground and its labels.
constexpr std::uint32_t Grey = 0xFF404040U;
constexpr std::uint32_t White = 0xFFFFFFFFU;

struct Sheet {
  int width;
  int height;
  std::vector<std::uint32_t> argb;

  Sheet(int w, int h) : width(w), height(h), argb(static_cast<std::size_t>(w * h), Grey) {}
  // Puts a scene enlarged with its top-left corner at (left, top); returns its right edge.
  int Show(const Scene& scene, int left, int top, int scale, const std::array<std::uint32_t, 16>& palette) {
    for (int y = 0; y < scene.height * scale; ++y) {
      for (int x = 0; x < scene.width * scale; ++x) {
        argb[static_cast<std::size_t>((top + y) * width + left + x)] =
            palette[scene.entries[static_cast<std::size_t>((y / scale) * scene.width + x / scale)]];
      }
    }
    return left + scene.width * scale;
  }
  void Write(const graphics::Font8x8Table& font, std::string_view text, int left, int top, int scale,
             std::uint32_t colour, std::uint32_t background) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const graphics::Glyph8x8& glyph = font[static_cast<std::uint8_t>(text[i])];
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const bool ink = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
          const int column = left + (static_cast<int>(i) * 8 + x) * scale;
          for (int d = 0; d < scale * scale; ++d) {
            argb[static_cast<std::size_t>((top + y * scale + d / scale) * width + column + d % scale)] =
                ink ? colour : background;
          }
        }
      }
    }
  }
};

// A part of a picture, `width` x `height` from its column `left` and row `top`, on a
// background.
Scene CloseUp(std::span<const std::uint8_t> picture, int left, int top, int width, int height, int background) {
  Scene scene(width, height, background);
  scene.Draw(picture, -left, -top);
  return scene;
}

// Six times enlarged, on each background, a row before and a row after: the faces of the
// profile frames 3-6, the bird, and the left and the right hand.
void ShowCloseUps(Sheet& sheet, const std::array<Look, 2>& looks, int top, const std::array<std::uint32_t, 16>& palette,
                  const std::array<std::uint32_t, 16>& greenPalette) {
  constexpr int Scale = 6;
  for (const int background : {9, 12, 10}) {
    for (std::size_t l = 0; l < looks.size(); ++l) {
      const Look& look = looks[l];
      const std::array<std::uint32_t, 16>& colours = background == 10 ? greenPalette : palette;
      sheet.Write(look.font, l == 0 ? "before" : "after", 16, top, 2, White, Grey);
      int x = 128;
      for (std::size_t f = 3; f < look.heads.size(); ++f) {
        x = sheet.Show(CloseUp(look.heads[f], 14, 34, 37, 39, background), x, top, Scale, colours) + 8;
      }
      x = sheet.Show(CloseUp(look.bird, 0, 0, 25, 15, background), x + 8, top, Scale, colours) + 16;
      x = sheet.Show(CloseUp(look.body, 26, 38, 25, 19, background), x, top, Scale, colours) + 16;
      sheet.Show(CloseUp(look.body, 52, 36, 23, 21, background), x, top, Scale, colours);
      top += 39 * Scale + 12;
    }
    top += 12;
  }
}

// Before and after side by side: the closing puppet on the three backgrounds, the head
// frames and the small pictures enlarged, and the 8x8 font; below, close-ups of the faces
// in profile, the bird and the hands.
void RenderBeforeAfter() {
  TestMachine machine;
  platform::MachineScope scope(machine);
  const std::array<std::uint32_t, 16> palette = OpenGraphicsInThePuppetsColours();
  // As the game sets entry 10 when the background is green.
  graphics::SetPalette(10, 10);
  graphics::SetRGBPalette(10, 0, 32, 0);
  const std::array<std::uint32_t, 16> greenPalette = platform::PresentedPalette(platform::Video());
  graphics::CloseGraph();

  const std::array<Look, 2> looks = {LookBefore(), TodaysLook()};
  Sheet sheet(1640, 2980);
  for (std::size_t l = 0; l < looks.size(); ++l) {
    const Look& look = looks[l];
    const int half = 820 * static_cast<int>(l);
    sheet.Write(look.font, l == 0 ? "before" : "after", half + 16, 8, 2, White, Grey);
    int x = half + 16;
    for (const int background : {9, 12, 10}) {
      x = sheet.Show(ClosingPuppet(look, background), x, 32, 2, background == 10 ? greenPalette : palette) + 8;
    }
    x = half + 16;
    for (const auto& head : look.heads) {
      Scene scene(pictures::PictureReader{head}.Width(), 81, 9);
      scene.Draw(head, 0, 0);
      x = sheet.Show(scene, x, 640, 2, palette) + 6;
    }
    x = half + 16;
    for (const int background : {9, 12, 10}) {
      Scene scene(50, 26, background);
      scene.Draw(look.leafyNose, 0, 1);
      scene.Draw(look.bird, 25, 6);
      x = sheet.Show(scene, x, 820, 5, background == 10 ? greenPalette : palette) + 8;
    }
    std::string characters;
    for (int code = 32; code < 166; ++code) {
      characters.push_back(static_cast<char>(code));
    }
    for (std::size_t line = 0; line * 48 < characters.size(); ++line) {
      sheet.Write(look.font, std::string_view(characters).substr(line * 48, 48), half + 16,
                  970 + 20 * static_cast<int>(line), 2, White, 0xFF000000U);
    }
    const std::uint32_t blue = palette[9];
    sheet.Write(look.font, "Kies het nummer van het antwoord of klik met de muis in het rode vakje", half + 16, 1050, 1,
                White, blue);
    sheet.Write(look.font, "Kies het nummer van het antwoord", half + 16, 1070, 2, White, blue);
    sheet.Write(look.font, "Tobbel 1.0 - gemaakt in 2026 door de makers van Tobbel", half + 16, 1100, 1, White, blue);
    sheet.Write(look.font, "Ja: er zijn \212chte jongens", half + 16, 1120, 2, White, blue);
    Scene opening(80, 296, 12);
    opening.Draw(look.body, 2, 86);
    opening.Draw(look.heads[0], 5, 10);
    sheet.Show(opening, half + 16, 1150, 1, palette);
  }
  ShowCloseUps(sheet, looks, 1470, palette, greenPalette);
  const std::string path = (folder / "before-after.png").string();
  tools::WritePng(path, sheet.width, sheet.height, sheet.argb);
  std::printf("%s\n", path.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  // Without an argument the files go to "screens" under the current directory.
  folder = argc > 1 ? argv[1] : "screens";
  // Comes before the first picture; a folder that already exists is no error, so a new run writes
  // into the same place.
  std::filesystem::create_directories(folder);
  RenderOpeningScenes();
  RenderPictures();
  RenderFonts();
  RenderGame("right", SeedFor(9), support::RightAnswerDigits());
  // Round brackets make this nine values of 0.75; braces would make a list of the two numbers 9
  // and 0.75. Forcing the random values keeps the picture the same from run to run.
  RenderGame("lies", SeedFor(12), "1111112111112", std::vector<double>(9, 0.75));
  RenderGame("lies-green", SeedFor(10), "1111112111112", {0.75, 0.2, 0.75, 0.2, 0.75, 0.75, 0.2, 0.75, 0.75});
  RenderBirdFlight();
  RenderBeforeAfter();
  for (const int question : {5, 6, 7, 8}) {
    RenderQuestion(question, SeedFor(12));
  }
  return 0;
}
