// The menu that follows each election won: continue, retire, or save and leave.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/save_directory.hpp"

namespace torvanex {

// The player's answer.
enum class MenuChoice {
  continued,  // a new term: the year cycle goes on
  retired,    // the government ends and the game leaves for ORVALE
  saved,      // the game is saved in `saves` and leaves for ORVALE
};

// "Do you wish to:" after an election won, and the player's answer once it is carried out: the
// screen left for ORVALE after retiring or saving. A save that fails shows the menu again.
MenuChoice run_end_of_term_menu(Console& con, GameState& s, SaveDirectory& saves);

}  // namespace torvanex
