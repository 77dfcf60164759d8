#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/console_break.h"
#include "platform/pc.h"
#include "platform/video_memory.h"
#include "platform/window/window_backend.h"
#include "support/synthetic_input.h"

namespace support {

// The PC in a desktop window, in graphics mode on the window library's dummy display, which needs
// no X server (and its dummy sound); events come from platform::synthetic.
class DummyWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(machine.DetectDisplay());
    ASSERT_TRUE(machine.EnterGraphicsMode());
    TakeKeys();
    // The window opens larger than the screen on the dummy display; at 640x480 a window
    // pixel is a screen pixel.
    platform::synthetic::ResizeWindow(platform::ScreenWidth, platform::ScreenHeight);
    TakeKeys();
    machine.PresentNow();
  }

  void TearDown() override { platform::ClearConsoleBreak(); }

  // Every code in the keyboard buffer, in order. Something is drawn first, as a game
  // draws between its waits, so that finding no key is not taken for a wait.
  std::vector<std::uint8_t> TakeKeys() {
    machine.Video().MarkChanged({0, 0, 0, 0});
    std::vector<std::uint8_t> codes;
    while (machine.KeyAvailable()) {
      codes.push_back(machine.ReadKey());
    }
    return codes;
  }

  platform::Pc machine{std::make_unique<platform::WindowBackend>()};
};

}  // namespace support
