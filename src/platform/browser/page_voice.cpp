#include "platform/browser/page_voice.h"

#include <emscripten.h>

namespace platform {

namespace {

// The page's side is in page_voice.js.
EM_JS(void, PageSay, (const char* lines, int length), { pageVoice.say(UTF8ToString(lines, length).split("\n")); });
EM_JS(void, PageStopSaying, (), { pageVoice.stop(); });

}  // namespace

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
