#pragma once

namespace platform {

// Ends the desktop program with `exitCode`, as returning from main does. Where a thread
// was left behind in a sound device that takes nothing more, the usual exit would wait
// for that device for ever: the process then ends at once, without the libraries'
// exit-time work, once what it wrote through the C library's streams is out.
[[noreturn]] void EndDesktopProgram(int exitCode);

}  // namespace platform
