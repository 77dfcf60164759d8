#include "platform/window/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <thread>

#include "platform/console_break.h"

namespace platform {

namespace {

std::array<int, 2> breakPipe = {-1, -1};
std::atomic<bool> endAsked = false;

void WaitForSignals(sigset_t signals) {
  for (;;) {
    int signal = 0;
    if (sigwait(&signals, &signal) == 0) {
      // Set before anything is woken: what wakes must find why.
      if (signal != SIGINT) {
        endAsked = true;
      }
      RequestConsoleBreak();
      const char byte = 'b';
      [[maybe_unused]] const ssize_t written = write(breakPipe[1], &byte, 1);
    }
  }
}

}  // namespace

void WatchTerminalSignals() {
  static const bool watching = [] {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    if (pipe2(breakPipe.data(), O_CLOEXEC) != 0) {
      breakPipe = {-1, -1};
    }
    std::thread(WaitForSignals, signals).detach();
    return true;
  }();
  (void)watching;
}

int TerminalBreakDescriptor() { return breakPipe[0]; }

bool EndAskedBySignal() { return endAsked; }

}  // namespace platform
