// The year cycle.
#include "game/year_cycle.hpp"

#include "economy/end_of_year_model.hpp"
#include "economy/reports.hpp"

namespace torvanex {

namespace {

// The election of year 5. Until the campaign and the count are written, the player's party is
// taken to have won: the next term begins at year 1.
void hold_election(GameState& s) {
  s.term += 1.0f;
  s.year = 1.0f;
}

}  // namespace

void run_year_cycle(Console& con, GameState& s, RandomSource& rng) {
  // The start-of-year checks never run on the first pass after a new game, a load or a win.
  bool skip_start_of_year_checks = s.term >= 1.0f || s.year > 1.0f;
  for (;;) {
    if (!skip_start_of_year_checks) {
      // The breakdown of law and order, then severe rioting, come here.
    }
    skip_start_of_year_checks = false;
    // Not in the first year of a later term: the figures of the election year stand.
    if (s.term == 1.0f || s.year > 1.0f) run_end_of_year_model(s, rng);
    // The benefit warnings come here.
    con.clear();
    show_country_profile(con, s);
    con.clear();
    show_shopping_basket(con, s);
    if (s.year == 5.0f) {
      hold_election(s);
      return;
    }
    // Budget Day comes here: taxes, benefits, reforms and the review.
    s.year += 1.0f;
    // The revolts against a high income tax and a high corporation tax come here.
  }
}

}  // namespace torvanex
