#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/console_break.h"
#include "platform/window_machine.h"

namespace support {

// A WindowMachine in graphics mode on the window library's dummy display, which needs
// no X server; events come from platform::synthetic.
class DummyWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(machine.DetectDisplay());
    ASSERT_TRUE(machine.EnterGraphicsMode());
    TakeKeys();
  }

  void TearDown() override { platform::ClearConsoleBreak(); }

  // Every code in the keyboard buffer, in order.
  std::vector<std::uint8_t> TakeKeys() {
    std::vector<std::uint8_t> codes;
    while (machine.KeyAvailable()) {
      codes.push_back(machine.ReadKey());
    }
    return codes;
  }

  platform::WindowMachine machine;
};

}  // namespace support
