// The menu that follows each election won: continue, retire, or save and leave.
#pragma once

#include "game/place.hpp"
#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/save_directory.hpp"

namespace torvanex {

// The player's answer, for what is said once the program is over.
enum class MenuChoice { continued, retired, saved };

// "Do you wish to:" after an election won, and the player's answer: the year cycle to continue,
// the hand-over after retiring or saving into `saves`. A save that fails shows the menu again.
Place run_end_of_term_menu(Console& con, GameState& s, SaveDirectory& saves, MenuChoice& chosen);

}  // namespace torvanex
