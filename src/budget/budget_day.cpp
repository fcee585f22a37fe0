// Budget Day: taxes, benefits and reforms, then the review; "Y" there runs the three screens
// once more, keeping the reform amounts, and no review follows the second pass.
#include "budget/budget_day.hpp"

#include "budget/benefits.hpp"
#include "budget/reforms.hpp"
#include "budget/review.hpp"
#include "budget/taxes.hpp"

namespace torvanex {

namespace {

// Only a first pass on which no social reform was recognised ends in the review.
bool review_due(const GameState& s) {
  return s.reform_event_count == 1.0f && s.reform_pass_count == 1.0f;
}

}  // namespace

void run_budget_day(Console& con, GameState& s, DrawSource& rng) {
  for (;;) {
    run_tax_screen(con, s);
    run_benefits_screen(con, s);
    if (s.reform_pass_count == 1.0f)
      run_reform_screen_re_entry(con, s, rng);
    else
      run_reform_screen_first_entry(con, s, rng);
    if (!review_due(s) || !review_proposed_changes(con, s)) break;
  }
  s.tax_screen_count = 0.0f;
  s.benefit_screen_count = 0.0f;
  s.reform_event_count = 0.0f;
  s.reform_pass_count = 0.0f;
}

}  // namespace torvanex
