#pragma once

#include <memory>

#include "platform/backend.h"

// The program's entry and exit: start-up in its fixed order, the display check and its
// console message, the opening scene, the quiz, and closing graphics again.
namespace shell {

// Runs the whole program on the installed machine and gives its exit code: 0 for every
// ordinary ending, 1 when graphics did not start and a drawing call reached the
// library, 255 for a console break.
int RunTobbel();

// Runs it on a PC of its own in `backend`'s world, reading aloud from the start if
// `readAloud`; the machine is gone again when this returns the exit code.
int RunTobbelOn(std::unique_ptr<platform::Backend> backend, bool readAloud);

// Checks the display, opens graphics, draws the opening scene and runs the quiz.
void RunProgram();

}  // namespace shell
