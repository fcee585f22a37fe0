// The end-of-year model's third and fourth stages: the companies, the unemployment that follows
// and the taxes on income.
#pragma once

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// 3. The companies that stay in business, and the unemployment that follows (one draw).
void update_companies_and_unemployment(GameState& s, DrawSource& rng);
// 4. Income tax, company tax and the total income.
void update_income_taxes(GameState& s, DrawSource& rng);

}  // namespace torvanex
