// Budget Day, in years 1 to 4: the taxes, the benefits, the reforms and the review with its one
// chance a year to go through the three screens again.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// The whole sequence; the four per-year counters are 0 again when it returns.
void run_budget_day(Console& con, GameState& s, DrawSource& rng);

}  // namespace torvanex
