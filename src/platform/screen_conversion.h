#pragma once

#include "platform/video_memory.h"

namespace platform {

// The video memory as the colours it shows now, 0xAARRGGBB, into rows `pitch` bytes
// apart: each pixel's palette entry looked up through the DAC.
void ConvertScreen(const VideoMemory& video, void* pixels, int pitch);

}  // namespace platform
