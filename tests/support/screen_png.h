#pragma once

#include <string>

namespace support {

// Saves the screen as it shows now (through the palette) as <build>/screens/<name>.png,
// so a test's picture can be looked at; returns the path.
std::string SaveScreenPng(const std::string& name);

}  // namespace support
