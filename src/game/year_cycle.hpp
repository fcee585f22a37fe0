// One pass of the year cycle per year of office, in its fixed order, and the menu that follows
// each election won.
#pragma once

#include "game/random_source.hpp"
#include "state/game_state.hpp"
#include "state/save_directory.hpp"
#include "terminal/console.hpp"

namespace torvanex {

// Runs the cycle from the place the state calls for until an election ends it; returns when an
// election is won, for the end-of-term menu. Restarts and exits are thrown as a Transfer.
void run_year_cycle(Console& con, GameState& s, RandomSource& rng);

// "Do you wish to:" after an election won; returns when the player continues. Retiring, and
// saving into `saves`, hand over; a save that fails shows the menu again.
void show_end_of_term_menu(Console& con, GameState& s, SaveDirectory& saves);

}  // namespace torvanex
