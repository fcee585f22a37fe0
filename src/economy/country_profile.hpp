// The first yearly report, the country profile. It changes the state (it records next year's
// inflation base), so it is shown exactly once per pass of the year.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// Population, companies and the year's accounts; then records the base of next year's
// inflation, before the space-bar wait that ends every yearly report.
void update_and_show_country_profile(Console& con, GameState& s);

}  // namespace torvanex
