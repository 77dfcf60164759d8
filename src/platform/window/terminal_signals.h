#pragma once

namespace platform {

// Turns the terminal's interrupt (Ctrl+C), termination and hang-up signals into console
// breaks, in a thread of its own, so that a sleeping wait can be woken at once. A
// termination or a hang-up (a kill, a desktop logging out) also asks the program to end
// at once, as closing its window does, with the break's exit code. Called before any
// other thread starts: the signals are blocked in every thread but that one. A write to
// a pipe whose reader has gone becomes a write error instead of a signal.
void WatchTerminalSignals();

// Readable once a break signal has come: a read of the terminal waits on it too.
int TerminalBreakDescriptor();

// Whether a termination or hang-up signal has come.
bool EndAskedBySignal();

}  // namespace platform
