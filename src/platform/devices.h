#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard_buffer.h"
#include "platform/mouse_driver.h"
#include "platform/touch_targets.h"

namespace platform {

// The PC's input devices, as a backend feeds them from its world: the keyboard buffer,
// the mouse driver, and what the world asks of the program as a whole.
struct Devices {
  explicit Devices(bool mouseInstalled) : mouse(mouseInstalled) {}

  KeyboardBuffer keyboard;
  MouseDriver mouse;

  // The world ends the program: the window was closed (0), the display was lost (1).
  // `report` is one line for the terminal's error output, or nothing.
  struct Ending {
    int exitCode;
    std::string report;
  };
  std::optional<Ending> ending;
  void End(int exitCode, std::string report = {}) {
    if (!ending) {
      ending = Ending{exitCode, std::move(report)};
    }
  }

  // The player asks for reading aloud to be switched on or off (F2 in the window).
  bool readAloudToggled = false;
  void ToggleReadingAloud() { readAloudToggled = !readAloudToggled; }

  // The world lost what it showed of the screen (uncovered, resized, placed anew): the
  // whole screen is to be presented again.
  bool redrawAsked = false;
  void NeedRedraw() { redrawAsked = true; }

  // Text typed in UTF-8, as the code page 437 codes the keyboard gives; characters the
  // code page has no code for are left out.
  void Type(std::string_view utf8);

  // The program reads a line from the keyboard (the closing screen's wait for Enter).
  bool lineAwaited = false;

  // A finger or a pen on a touch screen, at screen pixels, doing what the finger means
  // where a mouse would keep the original's meaning: while a line is awaited a touch is
  // Enter; a touch on an answer's row (its box, its label or its text) presses the left
  // button inside that row's click zone; anywhere else (or before the program has told
  // where its rows are) it presses where it lands.
  void TouchDown(int x, int y);
  void TouchMove(int x, int y);
  void TouchUp(int x, int y);
  std::optional<TouchTargets> touchTargets;
};

}  // namespace platform
