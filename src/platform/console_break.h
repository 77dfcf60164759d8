#pragma once

namespace platform {

// Ctrl+Break, or an interrupt, termination or hang-up signal in the terminal: the
// program ends at its next keyboard read with exit code 255.
void RequestConsoleBreak();
bool ConsoleBreakRequested();
void ClearConsoleBreak();
// Ends the program with 255 when a break is pending; called by every keyboard read.
void EndOnConsoleBreak();
// `wake` is called whenever a break is requested, from whichever thread requests it,
// so that a sleeping wait sees the break at once; nullptr for none.
void WakeOnConsoleBreak(void (*wake)());

}  // namespace platform
