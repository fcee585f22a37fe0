// The election night: the lead-rival draw, the campaign when the record calls for it, and the
// count of the five batches with the seat table climbing on the screen.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// Everything up to the end of the count; the seats are left in the state and the cursor at the
// start of row 19, below the table.
void run_election_night(Console& con, GameState& s, DrawSource& rng);

// True when the record calls for a campaign before the count: never after a breakdown of law
// and order; otherwise when inflation or unemployment is high for the weeks left, after
// rioting, or for a loaded game that says so.
bool campaign_is_due(const GameState& s);

// Writes the four parties' shares and seats and the seats declared so far as rows 13 to 18,
// over the old ones; the cursor ends at the start of row 19.
void show_seat_table(Output& out, const GameState& s);

}  // namespace torvanex
