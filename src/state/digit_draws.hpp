// The draws the rules make from the random source: digits, and whole numbers drawn again until
// one falls in a range.
#pragma once

#include <cmath>

#include "state/random_source.hpp"

namespace torvanex {

// A whole number from 0 to 9, each equally likely: floor(10 × r).
inline float draw_digit(DrawSource& draws) { return std::floor(10.0f * draws.uniform()); }

// floor(scale × r), drawn again until it lies from `lowest` to `highest`; each whole number of
// the range equally likely.
inline float draw_whole_in_range(float scale, float lowest, float highest, DrawSource& draws) {
  float whole;
  do {
    whole = std::floor(scale * draws.uniform());
  } while (whole < lowest || whole > highest);
  return whole;
}

// Digits drawn until one is `highest` or less; each of 0 to `highest` equally likely.
inline float draw_digit_at_most(float highest, DrawSource& draws) {
  return draw_whole_in_range(10.0f, 0.0f, highest, draws);
}

}  // namespace torvanex
