#pragma once

#include <cstdint>

namespace pictures {

// Waits until the timer's tick count has moved on by at least ms x 0.016 ticks: two
// ticks for 100 ms, four for 200 ms.
void Pause(std::int32_t ms);

}  // namespace pictures
