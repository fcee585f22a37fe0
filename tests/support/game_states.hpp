// Game states for tests: a new game as the driver builds it, with its player and parties.
#pragma once

#include <cstdint>

#include "state/game_state.hpp"
#include "state/new_game_defaults.hpp"
#include "state/random_source.hpp"

namespace torvanex::testing_support {

// The state of a new game whose two random defaults come from `seed`, played by "Chancellor"
// for LABOUR against the other three parties of party order 1.
inline GameState new_game_state(std::uint32_t seed = 7) {
  RandomSource rng(seed);
  GameState s;
  apply_new_game_defaults(s, rng);
  s.player_name = "Chancellor";
  s.own_party = " LABOUR ";
  s.rival_party_1 = " CONSERVATIVE ";
  s.rival_party_2 = " LIBERAL ";
  s.rival_party_3 = " SOCIAL DEMOCRAT ";
  return s;
}

}  // namespace torvanex::testing_support
