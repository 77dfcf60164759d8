#include "platform/window/program_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/window/voice/desktop_voice.h"

namespace platform {

void EndDesktopProgram(int exitCode) {
  if (DesktopVoiceLeftBehind()) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(exitCode);
  }
  std::exit(exitCode);
}

}  // namespace platform
