// Budget Day. Not written yet: the policy stays as it was.
#include "budget/budget_day.hpp"

namespace torvanex {

void run_budget_day(Console&, GameState&, RandomSource&) {}

}  // namespace torvanex
