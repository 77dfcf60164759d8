#include "platform/terminal_console.h"

#include <unistd.h>

#include <cerrno>

#include "platform/console_break.h"

namespace platform {

void WriteToTerminal(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void ReadTerminalLine() {
  for (;;) {
    EndOnConsoleBreak();
    char c = 0;
    const ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0 || c == '\n') {
      return;
    }
  }
}

}  // namespace platform
