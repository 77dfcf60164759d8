#pragma once

// The program's entry and exit: start-up in its fixed order, the display check and its
// console message, the opening scene, the quiz, and closing graphics again.
namespace shell {

// Runs the whole program on the installed machine and gives its exit code: 0 for every
// ordinary ending, 1 when graphics did not start and a drawing call reached the
// library, 255 for a console break.
int RunTobbel();

// Checks the display, opens graphics, draws the opening scene and runs the quiz.
void RunProgram();

}  // namespace shell
