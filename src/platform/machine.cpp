#include "platform/machine.h"

#include <cassert>

#include "platform/pc.h"

namespace platform {

namespace {

Pc* installedMachine = nullptr;

Pc& Installed() {
  assert(installedMachine != nullptr);
  return *installedMachine;
}

}  // namespace

MachineScope::MachineScope(Pc& pc) : outer_(installedMachine) { installedMachine = &pc; }

MachineScope::~MachineScope() { installedMachine = outer_; }

bool DetectDisplay() { return Installed().DetectDisplay(); }
bool EnterGraphicsMode() { return Installed().EnterGraphicsMode(); }
void LeaveGraphicsMode() { Installed().LeaveGraphicsMode(); }
VideoMemory& Video() { return Installed().Video(); }
speech::ScreenText& TextOnScreen() { return Installed().TextOnScreen(); }
bool KeyAvailable() { return Installed().KeyAvailable(); }
std::uint8_t ReadKey() { return Installed().ReadKey(); }
std::uint32_t TickCount() { return Installed().TickCount(); }
void MouseService(MouseRegisters& registers) { Installed().MouseService(registers); }
void ConsoleWrite(std::string_view text) { Installed().ConsoleWrite(text); }
void ConsoleReadLine() { Installed().ConsoleReadLine(); }
void Randomize() { Installed().Randomize(); }
int Random(int n) { return Installed().Random(n); }
double RandomReal() { return Installed().RandomReal(); }
void SetTouchTargets(const TouchTargets& targets) { Installed().SetTouchTargets(targets); }

// The page's program is built without exceptions, which would add a fifth to its
// download: it ends where it is (browser_backend.cpp).
#ifndef __EMSCRIPTEN__
void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }
#endif

}  // namespace platform
