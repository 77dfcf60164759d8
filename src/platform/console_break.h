#pragma once

namespace platform {

// Ctrl+Break, or an interrupt or termination signal in the terminal: the program
// ends at its next keyboard read with exit code 255.
void WatchConsoleBreak();
void RequestConsoleBreak();
bool ConsoleBreakRequested();
void ClearConsoleBreak();
// Ends the program with 255 when a break is pending; called by every keyboard read.
void EndOnConsoleBreak();

inline constexpr int ConsoleBreakExitCode = 255;

}  // namespace platform
