#include "graphics/stroked_font.h"

#include <gtest/gtest.h>

#include "platform/test_machine.h"
#include "support/screen_png.h"

namespace {

TEST(StrokedFontLook, Samples) {
  platform::TestMachine machine;
  platform::InstallMachine(&machine);
  platform::ResetVideo();
  const auto font = graphics::BuiltInStrokedFont();
  graphics::DrawStrokedText(font, 10, 10, "Vind jij het leuk op school?", 1, 15);
  graphics::DrawStrokedText(font, 10, 40, "Ja: er zijn \x8a" "chte jongens om mee te spelen", 1, 15);
  graphics::DrawStrokedText(font, 10, 70, "Van pijnhout   (AU !)", 1, 15);
  std::string all;
  for (int c = 32; c < 256; ++c) all += static_cast<char>(c);
  for (int row = 0; row < 6; ++row) {
    graphics::DrawStrokedText(font, 10, 110 + 35 * row, std::string_view(all).substr(static_cast<std::size_t>(row) * 40, 40), 1, 15);
  }
  graphics::DrawStrokedText(font, 10, 330, "\x8a\x82\x88\x89\x85\x83\x84\x93\x94\x81\x87\xa4\x8b\x86 \x80\x8e\x8f\x90\x99\x9a\xa5 e^`", 1, 15);
  support::SaveScreenPng("stroked_font_samples");
  platform::InstallMachine(nullptr);
}

}  // namespace
