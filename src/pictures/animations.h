#pragma once

#include <cstdint>

// The story on the screen: the head turning into profile, the nose growing after a
// lie, and the bird landing on it at the end. None of them reads input.
namespace pictures {

// After the first answer: the head turns from the front into profile in seven frames.
void TurnHead();
// After each wrong answer: a plain piece of nose in eleven frames or, from question 5
// on and by chance, at once a piece with twigs and leaves.
void GrowNose();
// On the closing screen: the bird glides in and lands on the nose.
void BirdLands();

// Where the next piece of nose goes; grows with every piece.
extern std::int16_t NoseTipX;
// The number of the question being asked; the quiz sets it, GrowNose reads it.
extern std::uint8_t CurrentQuestion;

// Gives the animations' values their initial values at program start.
void InitAnimations();

}  // namespace pictures
