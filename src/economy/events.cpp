// The news events. Not written yet: every check finds nothing.
#include "economy/events.hpp"

namespace torvanex {

AfterEvent check_law_and_order(Console&, GameState&) { return AfterEvent::go_on; }
void check_rioting(Console&, GameState&, RandomSource&) {}
void check_benefit_warnings(Console&, GameState&) {}
void check_income_tax_revolt(Console&, GameState&) {}
void check_corporation_tax_revolt(Console&, GameState&, RandomSource&) {}

}  // namespace torvanex
