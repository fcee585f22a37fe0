// The benefit help: a page of explanation, then what it costs a year to raise each benefit by
// one pound a week. Once a year, before the first change.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// The two pages, each ended by the space-bar wait, written on a cleared screen.
void show_benefit_help(Console& con, const GameState& s);

}  // namespace torvanex
