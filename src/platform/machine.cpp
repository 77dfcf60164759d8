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

void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }

}  // namespace platform
