// One pass of the year cycle per year of office, in its fixed order.
#pragma once

#include "game/place.hpp"
#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// Runs the cycle from the place the state calls for until an election is due (year 5, or law
// and order breaking down), and returns the place of that election.
Place run_year_cycle(Console& con, GameState& s, DrawSource& rng);

}  // namespace torvanex
