#pragma once

#include <string>
#include <vector>

#include "speech/voice.h"

namespace platform {

// The browser's own speech synthesis with a Dutch voice, where the browser has one; the
// page says so where it has none.
class PageVoice final : public speech::Voice {
 public:
  void Say(std::vector<std::string> lines) override;
  void Stop() override;
};

}  // namespace platform
