// Chosen draws for tests: the model and the screens are given the draws a test needs, put ahead
// of a source's own sequence, instead of a seed searched for.
#pragma once

#include <cstdint>
#include <vector>

#include "state/random_source.hpp"

namespace torvanex::testing_support {

// The uniform draw that a digit draw, floor(10 × r), turns into `digit` (0 to 9).
constexpr float draw_of_digit(int digit) { return static_cast<float>(digit) / 10.0f + 0.05f; }

// Makes the next draws of `rng` the given uniform draws, in order.
inline void put_draws_ahead(RandomSource& rng, const std::vector<float>& draws) {
  for (float draw : draws) rng.put_ahead({draw});
}

// Makes the next digit draws of `rng` the given digits, in order.
inline void put_digits_ahead(RandomSource& rng, const std::vector<int>& digits) {
  for (int digit : digits) rng.put_ahead({draw_of_digit(digit)});
}

// A source whose next digit draws are `digits`; its own sequence of `seed` follows them.
inline RandomSource source_with_digits_ahead(const std::vector<int>& digits,
                                             std::uint32_t seed = 0) {
  RandomSource rng(seed);
  put_digits_ahead(rng, digits);
  return rng;
}

}  // namespace torvanex::testing_support
