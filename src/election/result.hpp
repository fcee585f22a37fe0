// The result of an election: who has a majority, the screen that says so, and where the game
// goes next.
#pragma once

#include "election/election.hpp"
#include "seam/console.hpp"
#include "state/game_state.hpp"

namespace torvanex {

// Who can govern after the count.
enum class Verdict {
  rival_majority,  // one rival has a majority: `winning_party`
  re_elected,      // the player's party has a majority
  coalition,       // two rivals together: `winning_party` with `coalition_partner`
  hung,            // nobody: a further election
};

// A majority is more than half the seats declared plus one. The rivals are tested before the
// player's party, then the pairs of rivals (never with the player's party) in a fixed order; the
// first that passes decides. Names the winners in the state.
Verdict find_majority(GameState& s);

// Shows the result over the election night screen, changes the state as it says (a new term,
// or a further election's cost in popularity) and reads the keys of a lost game.
ElectionOutcome decide_result(Console& con, GameState& s);

}  // namespace torvanex
