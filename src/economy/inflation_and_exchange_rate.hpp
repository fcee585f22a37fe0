// The end-of-year model's fifth stage: inflation, the balance and the pound.
#pragma once

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// 5. Inflation, the accumulated balance and the exchange rate (two draws, more on a reset).
void update_inflation_and_exchange_rate(GameState& s, DrawSource& rng);

}  // namespace torvanex
