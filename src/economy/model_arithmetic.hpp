// The small operations that every stage of the end-of-year model shares: growing a figure with
// last year's inflation, caps, the floors that keep divisors positive, and digit draws.
#pragma once

#include <cmath>

#include "state/faults.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// A figure grown with the inflation rate the run began with: figure + figure × inflation.
inline float grown(float figure, const GameState& s) {
  return checked(figure + figure * s.inflation, s);
}

// A figure capped: only a figure above the cap is brought down to it.
inline float capped(float figure, float cap) { return figure > cap ? cap : figure; }

// A figure of 0 or less becomes the small positive floor that keeps it usable as a divisor.
inline void raise_to_floor(float& figure, float floor_value) {
  if (figure <= 0.0f) figure = floor_value;
}

// A whole number from 0 to 9, each equally likely.
inline float draw_digit(RandomSource& rng) { return std::floor(10.0f * rng.uniform()); }

// Digits drawn until one is `highest` or less; each of 0 to `highest` equally likely.
inline float draw_digit_at_most(float highest, RandomSource& rng) {
  float d = draw_digit(rng);
  while (d > highest) d = draw_digit(rng);
  return d;
}

}  // namespace torvanex
