// One pass of the year cycle per year of office, in its fixed order.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// Why the cycle ended: either way an election is due.
enum class CycleEnd {
  law_and_order_broke_down,  // found at the start of a year: the election comes at once
  fifth_year,                // the term's last year has been reported
};

// Runs the cycle from the point the state calls for until an election is due, and says why.
CycleEnd run_year_cycle(Console& con, GameState& s, DrawSource& rng);

}  // namespace torvanex
