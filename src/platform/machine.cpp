#include "platform/machine.h"

#include <cassert>

namespace platform {

namespace {
Machine* installedMachine = nullptr;
}

void InstallMachine(Machine* machine) { installedMachine = machine; }

Machine& CurrentMachine() {
  assert(installedMachine != nullptr);
  return *installedMachine;
}

// The page's program is built without exceptions, which would add a fifth to its
// download: it ends where it is (browser_backend.cpp).
#ifndef __EMSCRIPTEN__
void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }
#endif

}  // namespace platform
