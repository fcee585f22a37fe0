// The reform screen of Budget Day: money for five reforms, then the year's secret pick of one
// reform and a demand level, the spending bonus, and perhaps a social reform recognised.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// The year's first entry: the five amounts and the total start from 0.
void run_reform_screen_first_entry(Console& con, GameState& s, DrawSource& rng);
// The entry of the second pass: the amounts of the first pass stay.
void run_reform_screen_re_entry(Console& con, GameState& s, DrawSource& rng);

}  // namespace torvanex
