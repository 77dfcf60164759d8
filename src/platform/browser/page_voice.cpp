#include "platform/browser/page_voice.h"

#include "platform/browser/page_imports.h"
#include "platform/browser/page_lines.h"

namespace platform {

void PageVoice::Say(std::vector<std::string> lines) {
  const std::string text = PageLines(lines);
  PageSay(text.data(), static_cast<int>(text.size()));
}

void PageVoice::Stop() { PageStopSaying(); }

}  // namespace platform
