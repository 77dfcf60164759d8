#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "speech/voice.h"

namespace platform {

// The desktop's voice: eSpeak NG's Dutch voice played through the window library's
// audio, on a thread of its own, so that handing it text costs the game nothing. The
// voice and the window library's audio are started here, on the thread that runs the
// window library, for they touch what the whole process shares; the sound device is
// opened on the voice's thread. When any of them cannot be, `report` gets one line
// saying why, and the voice is silent (there is none when it cannot start).
std::unique_ptr<speech::Voice> OpenDesktopVoice(const std::function<void(std::string_view)>& report);

// Whether a voice that went had to leave its thread behind in a sound device that hangs.
// The device may then hold what the process shares (the disk driver's buffered file,
// which the usual exit would flush into a pipe nobody reads).
bool DesktopVoiceLeftBehind();

}  // namespace platform
