// The text of a saved game file, and the game read back from it. Pure: no screen, no file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.hpp"
#include "system/result.hpp"

namespace torvanex {

// A number field of the game state that the file holds.
using SavedNumber = float GameState::*;

// The fields of lines 2 to 11, line by line, in the order the file holds them.
const std::vector<std::vector<SavedNumber>>& saved_game_number_lines();

// The file of a saved game: the five names on line 1, the numbers of the game on lines 2 to 10,
// and the VAT rate and the last tax sum on line 11, each line ended by CR LF.
std::string saved_game_text(const GameState& s);

// Reads a saved game's text into the fields the file holds; every other field keeps its value.
// Fails, saying what is missing, when the file ends before all its fields ("the saved game ends
// ..."), for the load screen to raise as the fault that hands over.
Result<void> read_saved_game_text(std::string_view text, GameState& s);

}  // namespace torvanex
