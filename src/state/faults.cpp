// Arithmetic faults: raised while the saved-game error handling is in force, clamped before.
#include "state/faults.hpp"

#include <cmath>
#include <limits>

namespace torvanex {

float checked(float value, FaultPolicy policy) {
  if (std::isfinite(value)) return value;
  if (policy == FaultPolicy::raise) throw GameFault(FaultKind::other, "arithmetic overflow");
  if (std::isnan(value)) return 0.0f;
  const float largest = std::numeric_limits<float>::max();
  return value > 0 ? largest : -largest;
}

float checked_divide(float numerator, float denominator, FaultPolicy policy) {
  if (denominator == 0.0f && policy == FaultPolicy::raise)
    throw GameFault(FaultKind::division_by_zero, "division by zero");
  return checked(numerator / denominator, policy);
}

}  // namespace torvanex
