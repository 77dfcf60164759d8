#include "platform/console_break.h"

#include <atomic>

#include "platform/machine.h"

namespace platform {

namespace {

std::atomic<bool> breakRequested = false;
std::atomic<void (*)()> wakeOnBreak = nullptr;

}  // namespace

void RequestConsoleBreak() {
  breakRequested = true;
  if (void (*wake)() = wakeOnBreak.load()) {
    wake();
  }
}

bool ConsoleBreakRequested() { return breakRequested; }

void ClearConsoleBreak() { breakRequested = false; }

void EndOnConsoleBreak() {
  if (ConsoleBreakRequested()) {
    EndProgram(ConsoleBreakExitCode);
  }
}

void WakeOnConsoleBreak(void (*wake)()) { wakeOnBreak = wake; }

}  // namespace platform
