#pragma once

#include <string>
#include <string_view>

namespace speech {

// A line of screen text (code page 437) as a Dutch reader says it, in UTF-8 for a voice:
// spaces collapsed, no space before closing punctuation and one after it, runs of the
// same mark as one, words in capitals as words rather than letters, a digit on its own
// as its Dutch name ("1: Ja" is "één: Ja"), a version as "één punt nul" and the game's
// name with the stress on its first syllable, as the voice would not. Longer numbers are
// left to the voice, which says them in Dutch itself.
std::string SpokenText(std::string_view line);

}  // namespace speech
