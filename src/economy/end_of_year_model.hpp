// The end-of-year model: turns the year's policy into the new state of the country, in six
// stages run in a fixed order on the values the stages before left.
#pragma once

#include "game/random_source.hpp"
#include "state/game_state.hpp"

namespace torvanex {

void run_end_of_year_model(GameState& s, RandomSource& rng);

void update_public_spending(GameState& s, RandomSource& rng);
void update_duties_and_vat(GameState& s, RandomSource& rng);
void update_companies_and_unemployment(GameState& s, RandomSource& rng);
void update_income_taxes(GameState& s, RandomSource& rng);
void update_inflation_and_exchange_rate(GameState& s, RandomSource& rng);
void update_popularity(GameState& s, RandomSource& rng);

}  // namespace torvanex
