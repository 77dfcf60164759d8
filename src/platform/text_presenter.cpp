#include "platform/text_presenter.h"

#include <utility>

#include "encoding/code_page_437.h"

namespace platform {

void TextPresenter::Present(const speech::ScreenText& text, bool lineAwaited, Backend& backend) {
  std::vector<std::string> lines = text.Lines();
  for (std::string& line : lines) {
    line = encoding::Utf8FromCodePage437(line);
  }
  if (lines != lines_ || lineAwaited != lineAwaited_) {
    lines_ = std::move(lines);
    lineAwaited_ = lineAwaited;
    backend.PresentText(lines_, lineAwaited_);
  }
}

}  // namespace platform
