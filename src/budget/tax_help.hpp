// The tax help: a page of explanation, then what one percentage point of each rate and one
// penny of the three duties bring. Once a year, before the first change.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// The two pages, each ended by the space-bar wait.
void show_tax_help(Console& con, const GameState& s);

}  // namespace torvanex
