#pragma once

#include <string_view>

#include "platform/backend.h"

namespace platform {

// The text console of a desktop program: its terminal's standard output and input,
// and its error output for reports.

// A standard descriptor the program was started without is taken by one that refuses
// what it is for, before anything else is opened: otherwise the next file or connection
// opened would become the console, and the console's failures would go unseen.
void HoldClosedTerminalDescriptors();
Backend::Failure WriteToTerminal(std::string_view text);
// Reads up to a line end; the end of input ends the wait as Enter would, and so does a
// break signal (the caller then sees the break).
Backend::Failure ReadTerminalLine();
// "tobbel: <line>" on the error output.
void ReportToTerminal(std::string_view line);

}  // namespace platform
