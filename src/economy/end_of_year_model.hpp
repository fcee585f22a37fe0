// The end-of-year model: turns the year's policy into the new state of the country, in six
// stages run in a fixed order on the values the stages before left.
#pragma once

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// The six stages below, in their order; it prints nothing and waits for nothing.
void run_end_of_year_model(GameState& s, DrawSource& rng);

// 1. The benefits' cost and benchmark and the government's own spending.
void update_public_spending(GameState& s, DrawSource& rng);
// 2. The three excise duties and VAT.
void update_duties_and_vat(GameState& s, DrawSource& rng);
// 3. The companies that stay in business, and the unemployment that follows (one draw).
void update_companies_and_unemployment(GameState& s, DrawSource& rng);
// 4. Income tax, company tax and the total income.
void update_income_taxes(GameState& s, DrawSource& rng);
// 5. Inflation, the accumulated balance and the exchange rate (two draws, more on a reset).
void update_inflation_and_exchange_rate(GameState& s, DrawSource& rng);
// 6. The popularity rating.
void update_popularity(GameState& s, DrawSource& rng);

}  // namespace torvanex
