#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pictures {

// The sizes the game's icon is drawn in: the desktop's and the web page's.
inline constexpr std::array<int, 6> HeadIconSizes = {32, 64, 128, 192, 256, 512};

// The game's icon, for the desktop's menus and the window alike: the puppet's
// front-view head in its colours, enlarged with whole pixels on a transparent
// background. `size` (one of HeadIconSizes) squared pixels as 0xAARRGGBB, row by row;
// throws std::invalid_argument for any other size.
std::vector<std::uint32_t> HeadIcon(int size);

}  // namespace pictures
