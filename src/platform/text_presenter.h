#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "speech/screen_text.h"

namespace platform {

// Tells a backend the screen's text, in UTF-8, and whether a line is awaited, when either
// changed since it was last told. Asked at every wait, it converts only what it tells.
class TextPresenter {
 public:
  void Present(const speech::ScreenText& text, bool lineAwaited, Backend& backend);

 private:
  // The lines last told, as the screen holds them (code page 437).
  std::vector<std::string> lines_;
  bool lineAwaited_ = false;
};

}  // namespace platform
