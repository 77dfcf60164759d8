#pragma once

#include <string>
#include <vector>

namespace tools {

// Every line the game can say aloud, as its voice is handed it (the spoken form), each
// once, with the lines it first says in the same reading (what one screen hands the voice)
// together, in the order the game first says them. Found by the game itself: it is played
// on the test machine, with the machine's recorder in place of a voice, along every path a
// player can take through its screens: every answer of every question, right and wrong,
// with a mouse and without, reading aloud on from the start or switched on at each
// screen, Escape at each screen, and the closing screen.
std::vector<std::vector<std::string>> EverySpokenLine();

}  // namespace tools
