// The values a new game starts from.
#pragma once

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// Sets every field that has a new-game value, in the game's fixed order; two of the values are
// random draws.
void apply_new_game_defaults(GameState& s, DrawSource& rng);

}  // namespace torvanex
