// The election. Not written yet: the player's party is taken to have won, and the next term
// begins at year 1.
#include "election/election.hpp"

namespace torvanex {

ElectionOutcome run_election(Console&, GameState& s, RandomSource&) {
  s.term += 1.0f;
  s.year = 1.0f;
  return ElectionOutcome::re_elected;
}

}  // namespace torvanex
