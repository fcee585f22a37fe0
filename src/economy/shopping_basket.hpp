// The second yearly report, the shopping basket. It changes the state (it raises the shop
// prices and the retail price index), so it is shown exactly once per pass of the year.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// Six shop prices, the average income and the retail price index, each price and the index
// raised as its row is written; it too ends with the space-bar wait.
void update_and_show_shopping_basket(Console& con, GameState& s);

}  // namespace torvanex
