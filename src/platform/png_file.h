#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Writes width x height pixels of 0xAARRGGBB as an RGBA PNG; false when it cannot.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint32_t> argb);

}  // namespace platform
