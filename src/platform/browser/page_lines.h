#pragma once

#include <string>
#include <vector>

namespace platform {

// Lines as the page takes them: one text, with "\n" between them.
std::string PageLines(const std::vector<std::string>& lines);

}  // namespace platform
