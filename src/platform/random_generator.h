#pragma once

#include <cstdint>

namespace platform {

// The run time's pseudo-random generator (splitmix64): integers 0..n-1 and reals in
// [0,1), evenly spread.
class RandomGenerator {
 public:
  void Seed(std::uint64_t seed) { state_ = seed; }

  std::uint32_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }

  int Integer(int n) {
    if (n <= 0) {
      return 0;
    }
    return static_cast<int>((std::uint64_t{Next()} * static_cast<std::uint64_t>(n)) >> 32);
  }

  double Real() { return Next() / 4294967296.0; }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace platform
