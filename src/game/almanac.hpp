// The almanac: this game's record year by year, as pages of their own that a person's terminal
// shows over the game's screen at a space-bar wait. Beyond the rules; it changes nothing.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.hpp"

namespace torvanex {

// Rows of a page for the table of years, between its heading and its charts.
inline constexpr int almanac_table_rows = 12;

// The pages, oldest years first, each the bytes of an 80 x 24 screen: the table of the years
// with their news and elections, charts of popularity, unemployment and inflation over those
// years, and the keys. A game with no year recorded yet has one page that says so.
std::vector<std::string> almanac_pages(const GameState& s);

}  // namespace torvanex
