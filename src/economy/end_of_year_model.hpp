// The end-of-year model: turns the year's policy into the new state of the country, in six
// stages run in a fixed order on the values the stages before left (each stage has the header of
// its file: public_spending_and_duties, companies_and_income_taxes, inflation_and_exchange_rate,
// popularity).
#pragma once

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// The six stages, in their order; it prints nothing and waits for nothing.
void run_end_of_year_model(GameState& s, DrawSource& rng);

}  // namespace torvanex
