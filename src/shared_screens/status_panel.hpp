// The panel that heads most screens: the player's title and the eight figures by which the
// player is judged, in a double-line box on rows 1 to 7.
#pragma once

#include "seam/output.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// Clears the screen and writes the panel; writing goes on at the start of row 8, cursor shown.
void show_status_panel(Output& out, const GameState& s);

}  // namespace torvanex
