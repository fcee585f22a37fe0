// The benefit help: a page of explanation, then what it costs a year to raise each benefit by
// one pound a week. Once a year, before the first change.
#pragma once

#include "state/game_state.hpp"
#include "terminal/console.hpp"

namespace torvanex {

// Always clears the screen; shows its pages, raising `benefit_screen_count` by 1, only while
// the counter is below 2.
void show_benefit_help(Console& con, GameState& s);

}  // namespace torvanex
