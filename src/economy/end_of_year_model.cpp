// The end-of-year model: the six stages in their fixed order, each on what the stages before
// it left.
#include "economy/end_of_year_model.hpp"

#include "economy/companies_and_income_taxes.hpp"
#include "economy/inflation_and_exchange_rate.hpp"
#include "economy/popularity.hpp"
#include "economy/public_spending_and_duties.hpp"

namespace torvanex {

void run_end_of_year_model(GameState& s, DrawSource& rng) {
  update_public_spending(s, rng);
  update_duties_and_vat(s, rng);
  update_companies_and_unemployment(s, rng);
  update_income_taxes(s, rng);
  update_inflation_and_exchange_rate(s, rng);
  update_popularity(s, rng);
}

}  // namespace torvanex
