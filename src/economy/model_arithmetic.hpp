// The small operations that every stage of the end-of-year model shares: growing a figure with
// last year's inflation, caps and the floors that keep divisors positive.
#pragma once

#include "state/digit_draws.hpp"
#include "state/faults.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// A figure grown with the inflation rate the run began with: figure + figure × inflation.
inline float grown(float figure, const GameState& s) {
  return checked(figure + figure * s.inflation, s.fault_policy);
}

// A figure capped: only a figure above the cap is brought down to it.
inline float capped(float figure, float cap) { return figure > cap ? cap : figure; }

// A figure of 0 or less becomes the small positive floor that keeps it usable as a divisor.
inline void raise_to_floor(float& figure, float floor_value) {
  if (figure <= 0.0f) figure = floor_value;
}

}  // namespace torvanex
