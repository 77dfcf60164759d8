#include "platform/console_break.h"

#include <csignal>

#include "platform/machine.h"

namespace platform {

namespace {

volatile std::sig_atomic_t breakRequested = 0;

extern "C" void OnBreakSignal(int /*signal*/) { breakRequested = 1; }

}  // namespace

void WatchConsoleBreak() {
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking read of the terminal comes back so the break is seen.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void RequestConsoleBreak() { breakRequested = 1; }

bool ConsoleBreakRequested() { return breakRequested != 0; }

void ClearConsoleBreak() { breakRequested = 0; }

void EndOnConsoleBreak() {
  if (ConsoleBreakRequested()) {
    EndProgram(ConsoleBreakExitCode);
  }
}

}  // namespace platform
