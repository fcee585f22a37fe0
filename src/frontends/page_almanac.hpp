// The almanac's figures for the browser page that shows a game: the record of the years as the
// game keeps it (the same figures as the almanac's pages), sent through the page's channel.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.hpp"

namespace torvanex::page {

// {"almanac": {"player", "party", "years": [...]}} as the page's message: each year's figures,
// the four parts of its popularity and the rule that decided it, its benefits and their
// benchmark, and its elections with the seats counted and those of the last table.
std::string almanac_message(const GameState& s);

// Gives the almanac's message when the record of the years (or whose it is) has changed since
// it last gave one, and the empty text otherwise: the page source of DriverOptions.
class AlmanacSource {
 public:
  std::string operator()(const GameState& s);

 private:
  bool given_ = false;
  std::vector<YearRecord> years_;
  std::string player_;
  std::string party_;
};

}  // namespace torvanex::page
