#pragma once

#include <string>
#include <vector>

#include "speech/voice.h"

namespace platform {

// The page's voice: the game's own Dutch voice, which the page fetches and plays beside
// the program (page_voice.js), and says so where it cannot.
class PageVoice final : public speech::Voice {
 public:
  void Say(std::vector<std::string> lines) override;
  void Stop() override;
};

}  // namespace platform
