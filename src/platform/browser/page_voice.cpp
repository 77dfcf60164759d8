#include "platform/browser/page_voice.h"

#include "platform/browser/page_imports.h"

namespace platform {

void PageVoice::Say(std::vector<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) {
      text.push_back('\n');
    }
    text.append(line);
  }
  PageSay(text.data(), static_cast<int>(text.size()));
}

void PageVoice::Stop() { PageStopSaying(); }

}  // namespace platform
