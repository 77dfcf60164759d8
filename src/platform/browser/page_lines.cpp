#include "platform/browser/page_lines.h"

namespace platform {

std::string PageLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) {
      text.push_back('\n');
    }
    text.append(line);
  }
  return text;
}

}  // namespace platform
