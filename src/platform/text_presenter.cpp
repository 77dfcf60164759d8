#include "platform/text_presenter.h"

#include <utility>

#include "encoding/code_page_437.h"

namespace platform {

void TextPresenter::Present(const speech::ScreenText& text, bool lineAwaited, Backend& backend) {
  std::vector<std::string> lines = text.Lines();
  if (lines == lines_ && lineAwaited == lineAwaited_) {
    return;
  }
  lines_ = std::move(lines);
  lineAwaited_ = lineAwaited;
  std::vector<std::string> utf8;
  utf8.reserve(lines_.size());
  for (const std::string& line : lines_) {
    utf8.push_back(encoding::Utf8FromCodePage437(line));
  }
  backend.PresentText(utf8, lineAwaited_);
}

}  // namespace platform
