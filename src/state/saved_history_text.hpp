// The game's history as the lines after the eleventh of its saved game: anything that reads the
// first eleven lines never notices them, and a file without them loads as before.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "state/game_history.hpp"

namespace torvanex {

// The most years a saved game keeps: its last ones. The whole file stays far below the largest
// saved game the loader reads.
inline constexpr size_t saved_history_years = 40;

// A heading line, then a line for each year and one for each of its elections, each ended by
// CR LF.
std::string saved_history_text(const GameHistory& history);

// The history in the lines after the first eleven of a saved game's text: an empty one when
// there is none, or when they are not a history this game wrote.
GameHistory read_saved_history(std::string_view file);

}  // namespace torvanex
