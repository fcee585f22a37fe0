// The general election: the night's count, then the result that says how the game goes on.
#include "election/election.hpp"

#include "election/election_night.hpp"
#include "election/result.hpp"

namespace torvanex {

ElectionOutcome run_election(Console& con, GameState& s, DrawSource& rng) {
  run_election_night(con, s, rng);
  return decide_result(con, s);
}

}  // namespace torvanex
