// The news events and their five checks: the breakdown of law and order and severe rioting at
// the top of a year, the two benefit warnings after the model, and the revolts against a high
// income tax and a high corporation tax at the end of a year.
#pragma once

#include "seam/console.hpp"
#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// What the year cycle does after a check.
enum class AfterEvent {
  go_on,         // the year goes on
  election_now,  // law and order broke down: the election night begins at once, no campaign
};

// Unemployment above 3.05 while rioting has happened and inflation is 12 % or more.
AfterEvent check_law_and_order(Console& con, GameState& s);
// Draws its digit every time; riots come in a calm country that is poor and unpopular.
void check_rioting(Console& con, GameState& s, DrawSource& rng);
// BEWARE or WARNING when the benefits fall behind their inflation-indexed benchmark.
void check_benefit_warnings(Console& con, GameState& s);
// The party's WETS rebel against an income tax above 50 % and cut it.
void check_income_tax_revolt(Console& con, GameState& s);
// Business threatens to withdraw against a corporation tax above 65 %; it is cut.
void check_corporation_tax_revolt(Console& con, GameState& s, DrawSource& rng);

}  // namespace torvanex
