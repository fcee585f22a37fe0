// The tax screen of Budget Day: the three rates and the three duties, changed one at a time
// until the space bar, with the offer of help on the year's first drawing.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// Rates are typed as percentages and held as fractions; duties are held as typed.
void run_tax_screen(Console& con, GameState& s);

}  // namespace torvanex
