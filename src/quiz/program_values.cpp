/*
 * Gives the quiz's shared values their storage and starting contents.
 */
#include "quiz/program_values.h"

namespace quiz {

std::uint8_t BackgroundColour = 9;
std::int16_t QuizFont = 0;

}  // namespace quiz
