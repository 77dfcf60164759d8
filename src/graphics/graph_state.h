#pragma once

#include <cstdint>
#include <span>

// What the drawing library remembers between calls.
namespace graphics {

struct ViewportSettings {
  int x1;
  int y1;
  int x2;
  int y2;
  bool clip;
};

struct GraphState {
  bool driverRegistered = false;
  bool open = false;
  ViewportSettings viewport{0, 0, 639, 479, true};
  std::uint8_t colour = 15;
  std::uint8_t fillColour = 15;
  std::span<const std::uint8_t> registeredFont;
  bool strokedText = false;
  int textSize = 1;
};

GraphState& State();

// Ends the program with the library's message when graphics is not open.
void RequireGraphicsOpen();

}  // namespace graphics
