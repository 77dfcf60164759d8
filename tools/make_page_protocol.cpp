// Writes the page's copy of how it hands its events to the program
// (src/platform/browser/page_protocol.h, with the key table's modifier bits), and the
// screen's size, as a JavaScript module of constants, so that the page's scripts type
// none of these numbers themselves:
//
//   make_page_protocol <file>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/browser/page_protocol.h"
#include "platform/key_meanings.h"
#include "screen/screen_box.h"

namespace {

using Names = std::initializer_list<std::pair<const char*, long long>>;

std::string Constant(const char* name, long long value) {
  return "export const " + std::string(name) + " = " + std::to_string(value) + ";\n";
}

std::string Table(const char* name, Names entries) {
  std::string table = "export const " + std::string(name) + " = Object.freeze({";
  const char* between = "";
  for (const auto& [key, value] : entries) {
    table += between + std::string(key) + ": " + std::to_string(value);
    between = ", ";
  }
  return table + "});\n";
}

template <typename Number>
long long Value(Number number) {
  return static_cast<long long>(number);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_page_protocol <file>\n");
    return 2;
  }
  using platform::page_event::Kind;
  namespace field = platform::page_event::field;
  namespace button = platform::page_event::button;
  namespace held = platform::held;
  std::ofstream file(argv[1]);
  file << "// Written by the build from page_protocol.h, the key table's modifiers and the screen's size.\n"
       << Table("EventKind", {{"none", Value(Kind::None)},
                              {"key", Value(Kind::Key)},
                              {"pointerMove", Value(Kind::PointerMove)},
                              {"pointerDown", Value(Kind::PointerDown)},
                              {"pointerUp", Value(Kind::PointerUp)},
                              {"resize", Value(Kind::Resize)},
                              {"toggleReadingAloud", Value(Kind::ToggleReadingAloud)}})
       << Table("EventField", {{"kind", Value(field::Kind)},
                               {"x", Value(field::X)},
                               {"y", Value(field::Y)},
                               {"button", Value(field::Button)},
                               {"modifiers", Value(field::Modifiers)},
                               {"touch", Value(field::Touch)}})
       << Constant("CodeBytes", Value(platform::page_event::CodeBytes))
       << Constant("TextBytes", Value(platform::page_event::TextBytes))
       << Table("Button",
                {{"left", Value(button::Left)}, {"right", Value(button::Right)}, {"other", Value(button::Other)}})
       << Table("Modifier", {{"control", Value(held::Control)},
                             {"alt", Value(held::Alt)},
                             {"system", Value(held::System)},
                             {"shift", Value(held::Shift)},
                             {"altGr", Value(held::AltGr)}})
       << Table("Screen", {{"width", screen::ScreenWidth}, {"height", screen::ScreenHeight}});
  if (!file.flush()) {
    std::fprintf(stderr, "make_page_protocol: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
