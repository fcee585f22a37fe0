// The two yearly reports: the country profile and the shopping basket. Each changes the state
// (the profile records next year's inflation base, the basket raises the shop prices and the
// retail price index), so each is shown exactly once per pass of the year.
#pragma once

#include "state/game_state.hpp"
#include "terminal/console.hpp"

namespace torvanex {

void show_country_profile(Console& con, GameState& s);
void show_shopping_basket(Console& con, GameState& s);

}  // namespace torvanex
