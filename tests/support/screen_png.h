#pragma once

#include <string>

#include "platform/test/test_machine.h"

namespace support {

// Saves the machine's screen as it shows now (through the palette) as <build>/screens/<name>.png,
// so a test's picture can be looked at; returns the path.
std::string SaveScreenPng(const platform::TestMachine& machine, const std::string& name);

}  // namespace support
