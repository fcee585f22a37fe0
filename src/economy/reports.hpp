// The two yearly reports: the country profile and the shopping basket. Each changes the state
// (the profile records next year's inflation base, the basket raises the shop prices and the
// retail price index), so each is shown exactly once per pass of the year.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// Population, companies and the year's accounts; then records the base of next year's
// inflation, before the space-bar wait that ends every yearly report.
void update_and_show_country_profile(Console& con, GameState& s);
// Six shop prices, the average income and the retail price index, each price and the index
// raised as its row is written; it too ends with the space-bar wait.
void update_and_show_shopping_basket(Console& con, GameState& s);

}  // namespace torvanex
