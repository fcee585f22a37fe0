// The tax help: a page of explanation, then what one percentage point of each rate and one
// penny of the three duties bring. Once a year, before the first change.
#pragma once

#include "state/game_state.hpp"
#include "terminal/console.hpp"

namespace torvanex {

// Draws nothing once `tax_screen_count` has reached 2; raises it by 1 when it shows its pages.
void show_tax_help(Console& con, GameState& s);

}  // namespace torvanex
