// The new-game values of every field that has one.
#include "state/new_game_defaults.hpp"

#include "state/digit_draws.hpp"

namespace torvanex {

namespace {

// 98 to 102 with chance 1/10 each, 103 with chance 5/10.
float draw_profit_per_company(DrawSource& rng) {
  float profit = 98.0f + draw_digit(rng);
  // Digits 0 to 4 pass unchanged, so a 3 gives 101; digits 5 to 9 would give 103 to 107 and all
  // end at 103, hence its five chances in ten.
  return profit > 103.0f ? 103.0f : profit;
}

// One of 7450, 7550, ..., 8350.
float draw_average_income(DrawSource& rng) { return 7450.0f + 100.0f * draw_digit(rng); }

}  // namespace

// Fields given no value here, such as the party names, `benefits_cost` and `total_income`, keep
// whatever `s` already held.
void apply_new_game_defaults(GameState& s, DrawSource& rng) {
  s.income_tax_rate = 0.3f;
  s.corporation_tax_rate = 0.5f;
  s.vat_rate = 0.15f;
  s.tobacco_tax = 0.6f;
  s.alcohol_tax = 4.0f;
  s.petroleum_tax = 0.8f;

  s.child_allowance = 6.5f;
  s.old_age_pension = 34.0f;
  s.unemployment_benefit = 28.0f;
  s.manifesto_gain = 0.0f;
  s.public_order = public_order_state::calm;
  s.forced_election = forced_election_state::not_forced;

  // Added up from the six rates set above, so it must come after them: 0.3 + 0.5 + 0.15 + 0.6 +
  // 4.0 + 0.8 = 6.35.
  s.last_tax_sum = s.income_tax_rate + s.corporation_tax_rate + s.vat_rate + s.tobacco_tax +
                   s.alcohol_tax + s.petroleum_tax;

  // Counts from 1: field_out_of_range refuses a restored game whose term is below that.
  s.term = 1.0f;
  s.reserved_1 = 0.0f;
  s.inflation = 0.1f;
  s.unemployment = 0.0f;
  s.exchange_rate = 1.35f;
  s.popularity = 0.0f;
  s.reserved_2 = 0.0f;
  s.manifesto_retry_flag = manifesto_retry::not_chosen;
  s.yearly_draw = 0.0f;
  s.election_night_flag = election_night_state::none_yet;

  s.reform_threshold_base = 100.0f;
  s.tax_revolt_divisor = 0.0f;
  s.inflation_base = 132000.0f;
  s.social_reforms = 0.0f;

  s.accumulated_balance = 0.0f;
  s.tax_popularity = 0.0f;
  s.population = 55.0f;
  s.children = 10.0f;
  s.pensioners = 12.0f;
  s.companies = 1000.0f;

  // The profit is drawn before the income; swapping the two would start a different game from the
  // same seed.
  s.profit_per_company = draw_profit_per_company(rng);
  s.average_income = draw_average_income(rng);

  s.petrol_duty = 4500.0f;
  s.tobacco_duty = 4000.0f;
  s.alcohol_duty = 144.0f;
  s.reserved_3 = 25.0f;

  s.cigarettes_base_price = 0.5f;
  s.scotch_base_price = 3.0f;
  s.petrol_base_price = 0.7f;
  s.vat_base = 83000.0f;

  s.base_expenditure = 128000.0f;
  s.benefits_benchmark = 70.0f;
  s.reform_total = 0.0f;
  s.retail_price_index = 100.0f;

  s.milk_price = 0.2f;
  s.reform_health = 0.0f;
  s.reform_homes = 0.0f;
  s.reform_jobs = 0.0f;
  s.reform_schools = 0.0f;
  s.reform_transport = 0.0f;
  s.further_elections = 0.0f;
  // The lowest of the years 1 to 5 that a restored game may hold.
  s.year = 1.0f;
}

}  // namespace torvanex
