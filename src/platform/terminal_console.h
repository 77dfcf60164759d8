#pragma once

#include <string_view>

namespace platform {

// The text console when no window is open: standard output and standard input.
void WriteToTerminal(std::string_view text);
// Reads up to a line end; the end of input ends the wait as Enter would. A console
// break during the wait ends the program.
void ReadTerminalLine();

}  // namespace platform
