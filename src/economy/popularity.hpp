// The end-of-year model's last stage: what the country thinks of the government.
#pragma once

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// 6. The popularity rating.
void update_popularity(GameState& s, DrawSource& rng);

}  // namespace torvanex
