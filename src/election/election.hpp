// The general election: the campaign when the record calls for it, the election night count
// and the result that decides how the game goes on.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// How the game goes on after an election.
enum class ElectionOutcome {
  re_elected,        // a new term: the end-of-term menu comes next
  further_election,  // no government can be formed: another election night at once
  play_again,        // lost, and "A": the program starts again
  hand_over,         // lost to one rival, and "E": ORVALE starts
  end,               // lost to a coalition, and "E": the program ends
};

// One election: its screens, its keys and the state it leaves.
ElectionOutcome run_election(Console& con, GameState& s, DrawSource& rng);

}  // namespace torvanex
