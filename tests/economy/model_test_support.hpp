// Game states and random sources for the model's tests: a new game as the driver builds it,
// and sources whose next draws are known.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex::model_test {

// The state of a new game whose two random defaults come from the given seed.
inline GameState new_game(std::uint32_t seed = 7) {
  RandomSource rng(seed);
  GameState s;
  apply_new_game_defaults(s, rng);
  return s;
}

// A source whose next digit draws, floor(10 × r) each, are the given digits in order.
inline RandomSource source_drawing_digits(const std::vector<int>& digits) {
  for (std::uint32_t seed = 0;; ++seed) {
    RandomSource probe(seed);
    bool all_match = true;
    for (int d : digits)
      all_match = all_match && static_cast<int>(std::floor(10.0f * probe.uniform())) == d;
    if (all_match) return RandomSource(seed);
  }
}

// A source whose next uniform draw lies in [low, high).
inline RandomSource source_drawing_between(float low, float high) {
  for (std::uint32_t seed = 0;; ++seed) {
    RandomSource probe(seed);
    const float r = probe.uniform();
    if (r >= low && r < high) return RandomSource(seed);
  }
}

}  // namespace torvanex::model_test
