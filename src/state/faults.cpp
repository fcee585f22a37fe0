// Arithmetic faults: raised while the saved-game error handling is in force, clamped before.
#include "state/faults.hpp"

#include <cmath>
#include <limits>

#include "state/game_state.hpp"

namespace torvanex {

float checked(float value, const GameState& s) {
  if (std::isfinite(value)) return value;
  if (s.error_handling_in_force) throw GameFault(FaultKind::other, "arithmetic overflow");
  if (std::isnan(value)) return 0.0f;
  const float largest = std::numeric_limits<float>::max();
  return value > 0 ? largest : -largest;
}

float checked_divide(float numerator, float denominator, const GameState& s) {
  if (denominator == 0.0f && s.error_handling_in_force)
    throw GameFault(FaultKind::division_by_zero, "division by zero");
  return checked(numerator / denominator, s);
}

}  // namespace torvanex
