#pragma once

#include <gtest/gtest.h>

#include "graphics/graph.h"
#include "platform/machine.h"
#include "platform/test/test_machine.h"

namespace support {

// Starts the drawing library as the program does and opens graphics.
inline void OpenGraphics() {
  graphics::InitGraphicsLibrary();
  graphics::RegisterDriver(graphics::BuiltInVgaDriver());
  std::int16_t driver = graphics::DetectDriver;
  std::int16_t mode = 0;
  graphics::InitGraph(driver, mode, "--");
}

// A test machine with graphics open, as the program has it after start-up.
class GraphicsTest : public testing::Test {
 protected:
  GraphicsTest() : scope_(machine_) { OpenGraphics(); }
  ~GraphicsTest() override { graphics::CloseGraph(); }

  [[nodiscard]] std::uint8_t At(int x, int y) const { return machine_.PixelIndex(x, y); }

  platform::TestMachine machine_;
  platform::MachineScope scope_;
};

}  // namespace support
