#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "speech/voice.h"

namespace platform {

// The desktop's voice: eSpeak NG's Dutch voice played through the window library's
// audio, on a thread of its own, so that handing it text costs the game nothing. The
// voice and the sound are opened on that thread; when either cannot be, `report` gets
// one line saying why, and the voice stays silent.
std::unique_ptr<speech::Voice> OpenDesktopVoice(std::function<void(std::string_view)> report);

}  // namespace platform
