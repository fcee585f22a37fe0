// The saved game: its file text, the load screen, saving and restoring a game, and the messages
// of the error handling that both install.
#pragma once

#include <string>
#include <string_view>

#include "state/game_state.hpp"
#include "state/save_directory.hpp"
#include "terminal/console.hpp"

namespace torvanex {

// The file of a saved game: the five names on line 1, the numbers of the game on lines 2 to 10,
// and the VAT rate and the last tax sum on line 11, each line ended by CR LF.
std::string saved_game_text(const GameState& s);

// Reads a saved game's text into the fields the file holds; every other field keeps its value.
// A file that ends before all its fields raises a GameFault that hands over.
void read_saved_game_text(std::string_view text, GameState& s);

// Writes the game as `s.file_name` + ".TVX" and says whether it was saved. A refused name or a
// failed write is shown and paused over, for the end-of-term menu to come back.
bool save_game(Console& con, GameState& s, SaveDirectory& directory);

// The load screen, the name typed there and the game read from that file into `s`. Returns
// false, after asking for a valid file, when there is no such file.
bool load_game(Console& con, GameState& s, SaveDirectory& directory);

// Data that made a divisor 0: says so and waits for the space bar before the game restarts.
void show_invalid_data(Console& con);

}  // namespace torvanex
