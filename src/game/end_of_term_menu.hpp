// The menu that follows each election won: continue, retire, or save and leave.
#pragma once

#include "state/game_state.hpp"
#include "state/save_directory.hpp"
#include "terminal/console.hpp"

namespace torvanex {

// "Do you wish to:" after an election won; returns when the player continues. Retiring, and
// saving into `saves`, hand over; a save that fails shows the menu again.
void show_end_of_term_menu(Console& con, GameState& s, SaveDirectory& saves);

}  // namespace torvanex
