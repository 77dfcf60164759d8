#pragma once

#include <cstdint>

// The quiz: thirteen questions, each answered with a digit key or a click beside its
// box; a lie crosses the box out and grows the puppet's nose; Escape ends at once.
namespace quiz {

inline constexpr std::int16_t NoAnswer = -1;
inline constexpr std::int16_t EscapeAnswer = 27;

// Runs the whole quiz and its closing screen; returns after the closing wait for
// Enter, or at once when Escape is read at an answer wait.
void AskQuestions();

// Waits for a key or a left click and decodes that one input: a candidate answer
// number, EscapeAnswer or NoAnswer.
std::int16_t ReadAnswer();

// The number of answers of the question on the screen.
extern std::int16_t AnswerCount;

}  // namespace quiz
