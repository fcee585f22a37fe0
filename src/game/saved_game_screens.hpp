// Saving and restoring a game as the player sees it: the load screen, the save, and the messages
// of the error handling that both install.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/save_directory.hpp"

namespace torvanex {

// Writes the game as `s.file_name` + ".TVX" and says whether it was saved. A refused name or a
// failed write is shown and paused over, for the end-of-term menu to come back.
bool save_game(Console& con, GameState& s, SaveDirectory& directory);

// The load screen, the name typed there and the game read from that file into `s`. Returns
// false, after asking for a valid file, when there is no such file.
bool load_game(Console& con, GameState& s, SaveDirectory& directory);

// Data that made a divisor 0: says so and waits for the space bar before the game restarts.
void show_invalid_data_and_wait(Console& con);

}  // namespace torvanex
