// The faults that the saved-game error handling catches, and the arithmetic helpers that raise
// them. Before the handling is first installed, arithmetic never stops the game: a result that
// is not finite is replaced by the largest float of its sign (a NaN by 0) and play goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace torvanex {

// What an arithmetic fault does: clamped, before the saved-game error handling is first
// installed; raised, from then on.
enum class FaultPolicy { clamp, raise };

enum class FaultKind {
  division_by_zero,  // data from a file that make a divisor 0: "Invalid data in file."
  other,             // overflow, a file that ends early, a failed write: hand-over at once
};

class GameFault : public std::runtime_error {
 public:
  GameFault(FaultKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  FaultKind kind() const { return kind_; }

 private:
  FaultKind kind_;
};

// Checks an arithmetic result: returns it when finite; otherwise raises the overflow fault, or
// clamps it (±3.402823E+38, a NaN to 0), as the policy says.
float checked(float value, FaultPolicy policy);

// numerator / denominator for divisions that can meet zero only through a loaded file.
float checked_divide(float numerator, float denominator, FaultPolicy policy);

}  // namespace torvanex
