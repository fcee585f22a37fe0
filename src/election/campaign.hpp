// The campaign before an election: a few weeks in which the player spreads 1000 units over a
// manifesto, each allocation weighed into the popularity rating.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// Runs until the weeks run out or the player accepts a rating. Leaves the new `popularity`, the
// weeks that were left in `reform_pick_or_weeks` (0 when they ran out), and `manifesto_gain` and
// `manifesto_retry_flag` for the next campaign.
void run_campaign(Console& con, GameState& s, DrawSource& rng);

}  // namespace torvanex
