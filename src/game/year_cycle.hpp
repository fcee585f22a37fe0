// One pass of the year cycle per year of office, in its fixed order.
#pragma once

#include "game/random_source.hpp"
#include "state/game_state.hpp"
#include "terminal/console.hpp"

namespace torvanex {

// Runs the cycle from the place the state calls for until an election ends it; returns when an
// election is won, for the end-of-term menu. Restarts and exits are thrown as a Transfer.
void run_year_cycle(Console& con, GameState& s, RandomSource& rng);

}  // namespace torvanex
