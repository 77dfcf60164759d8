#include "platform/window/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/window/terminal_signals.h"

namespace platform {

namespace {

std::string LastError() { return std::strerror(errno); }

}  // namespace

void HoldClosedTerminalDescriptors() {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) < 0 && errno == EBADF) {
      // Reading a write-only descriptor, or writing a read-only one, fails as a closed one does.
      const int held = open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
      if (held >= 0 && held != descriptor) {
        dup2(held, descriptor);
        close(held);
      }
    }
  }
}

Backend::Failure WriteToTerminal(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return LastError();
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

// In blocks: input that never ends a line must not cost a system call a byte.
Backend::Failure ReadTerminalLine() {
  std::array<char, 65536> block{};
  std::array<pollfd, 2> waitFor = {pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{TerminalBreakDescriptor(), POLLIN, 0}};
  for (;;) {
    if (poll(waitFor.data(), waitFor[1].fd < 0 ? 1 : 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return LastError();
    }
    if (waitFor[1].revents != 0) {
      return std::nullopt;
    }
    const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      return LastError();
    }
    if (got == 0 || std::memchr(block.data(), '\n', static_cast<std::size_t>(got)) != nullptr) {
      return std::nullopt;
    }
  }
}

void ReportToTerminal(std::string_view line) {
  std::string text = "tobbel: ";
  text.append(line);
  text.push_back('\n');
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace platform
