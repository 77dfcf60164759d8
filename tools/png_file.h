#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tools {

// Writes width x height pixels of 0xAARRGGBB as an RGBA PNG; false when it cannot.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint32_t> argb);

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row
};
// Reads a PNG of any kind; nothing when it cannot.
std::optional<PngPicture> ReadPng(const std::string& path);

}  // namespace tools
