// The review of Budget Day: every value set for the year on one screen, and the year's one
// chance to go through the three screens again.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// "PROPOSED CHANGES FOR YEAR" and its question; true when the player wishes to alter them.
bool review_proposed_changes(Console& con, const GameState& s);

}  // namespace torvanex
