// The end-of-year model's first two stages: what the government spends and what the duties and
// VAT bring in.
#pragma once

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// 1. The benefits' cost and benchmark and the government's own spending.
void update_public_spending(GameState& s, DrawSource& rng);
// 2. The three excise duties and VAT.
void update_duties_and_vat(GameState& s, DrawSource& rng);

}  // namespace torvanex
