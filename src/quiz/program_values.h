#pragma once

#include <cstdint>

// Chosen once by the program start after graphics opens; read by the quiz.
namespace quiz {

// The colour of the screen outside the question area: 9, 12 or 10.
extern std::uint8_t BackgroundColour;
// The number under which the drawing library knows the built-in stroked font;
// negative when its registration failed.
extern std::int16_t QuizFont;

}  // namespace quiz
