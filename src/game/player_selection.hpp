// The player's name and party at the start of a new game; the three parties not chosen become
// the rivals of every election, in list order.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// Starts with the cursor at row 9 of a cleared screen; returns once a party is confirmed.
void select_player_and_party(Console& con, GameState& s, DrawSource& rng);

}  // namespace torvanex
