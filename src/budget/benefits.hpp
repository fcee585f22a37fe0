// The benefits screen of Budget Day: the three weekly benefits, changed one at a time until the
// space bar, with the offer of help on the year's first drawing.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// Every drawing raises `benefit_screen_count`, the one after the help included.
void run_benefits_screen(Console& con, GameState& s);

}  // namespace torvanex
