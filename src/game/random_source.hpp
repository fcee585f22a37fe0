// The game's one source of random numbers: uniform reals in [0, 1), re-seedable with a whole
// number, the same sequence on every platform for the same seed.
#pragma once

#include <cstdint>
#include <random>

namespace torvanex {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 0) : engine_(seed) {}

  // Starts the sequence again from a whole number: the same seed, the same game.
  void seed(std::uint32_t seed) { engine_.seed(seed); }

  // The top 24 bits of the next 32-bit draw, scaled into [0, 1): exact in single precision.
  float uniform() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace torvanex
