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
  bool first_pass = s.term >= 1.0f || s.year > 1.0f;
  for (;;) {
    if (!first_pass) {
      // C1: the start-of-year events.
    }
    first_pass = false;
    if (s.term == 1.0f || s.year > 1.0f) run_end_of_year_model(s, rng);
    // C3: the benefit warnings.
    con.clear();
    show_country_profile(con, s);
    con.clear();
    show_shopping_basket(con, s);
    if (s.year == 5.0f) {
      hold_election(s);
      return;
    }
    // C7: the budget sequence.
    s.year += 1.0f;
    // C9: the end-of-year events.
  }
}

}  // namespace torvanex
