#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace encoding {

// Text typed in the window (UTF-8) as the code page 437 codes the keyboard buffer holds,
// in order. Characters the code page has no code for, and malformed bytes, are left out.
std::vector<std::uint8_t> CodePage437FromUtf8(std::string_view utf8);

// Text in code page 437 as the characters it shows, in UTF-8.
std::string Utf8FromCodePage437(std::string_view codes);

}  // namespace encoding
