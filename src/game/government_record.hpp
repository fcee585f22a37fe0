// A government that has ended, as the hall of fame keeps it, and the hall of fame as a player
// reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/game_state.hpp"
#include "state/hall_of_fame.hpp"

namespace torvanex {

// How a game came to its end.
enum class GameEnd {
  lost_election,  // one rival or a coalition won
  retired,        // from the end-of-term menu
  left,           // the keyboard or the terminal went, or the program was told to stop
  invalid_data,   // a restored game's data divided by zero and the game began again
};

// The government of `s`, ended by `how` at `date` ("YYYY-MM-DD HH:MM"): nothing when it did
// not last a whole year.
std::optional<HallOfFameEntry> government_record(const GameState& s, GameEnd how,
                                                 const std::string& date);

// The hall of fame for `torvanex --scores`: two lines an entry, best first.
std::string hall_of_fame_listing(const std::vector<HallOfFameEntry>& hall, const std::string& path);

// What the player is told once the game is over: the place the government took (1 to 10), the
// place its own better earlier result keeps, or that it did not get in (0).
std::string hall_of_fame_place_word(const HallOfFamePlace& place, int years);

}  // namespace torvanex
