// The whole numbers a restored game may hold in its counters, flags and indices: a file that
// puts one of them outside what the game can reach would play a game that cannot end.
#pragma once

#include <string>

#include "state/game_state.hpp"

namespace torvanex {

// The name of the first counter, flag or index of `s` that is not a whole number the game can
// hold there, or "" when every one is. Figures (money, rates, prices) may be anything.
std::string field_out_of_range(const GameState& s);

}  // namespace torvanex
