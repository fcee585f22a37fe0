// The year cycle: events, the model, the warnings, the two reports, the election of year 5,
// Budget Day and the revolts at the end of the year.
#include "game/year_cycle.hpp"

#include "budget/budget_day.hpp"
#include "economy/country_profile.hpp"
#include "economy/end_of_year_model.hpp"
#include "economy/events.hpp"
#include "economy/shopping_basket.hpp"
#include "state/game_history.hpp"

namespace torvanex {

CycleEnd run_year_cycle(Console& con, GameState& s, DrawSource& rng) {
  // The start-of-year checks never run on the first pass after a new game, a load or a win.
  bool first_pass = s.term >= 1.0f || s.year > 1.0f;
  for (;; first_pass = false) {
    if (!first_pass) {
      if (check_law_and_order(con, s) == AfterEvent::election_now)
        return CycleEnd::law_and_order_broke_down;
      check_rioting(con, s, rng);
    }
    // Not in the first year of a later term: the figures of the election year stand.
    const bool model_runs = s.term == 1.0f || s.year > 1.0f;
    if (model_runs) run_end_of_year_model(s, rng);
    note_year_figures(s, model_runs);
    check_benefit_warnings(con, s);
    con.clear();
    update_and_show_country_profile(con, s);
    con.clear();
    update_and_show_shopping_basket(con, s);
    if (s.year == 5.0f) return CycleEnd::fifth_year;
    run_budget_day(con, s, rng);
    s.year += 1.0f;
    check_income_tax_revolt(con, s);
    check_corporation_tax_revolt(con, s, rng);
  }
}

}  // namespace torvanex
