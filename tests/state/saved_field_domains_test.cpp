// The counters, flags and indices a restored game may hold, and the figures it may hold anything
// in.
#include "state/saved_field_domains.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/game_states.hpp"

namespace torvanex {
namespace {

// One row of the table below: a single field of an otherwise new game is set to a value, and the
// row says whether the check should let it pass. Rows for the same field sit on both sides of each
// limit they test, such as year 5 held and year 6 refused.
struct DomainCase {
  // For a refused row this is the exact text the check must return; for a held row it only labels
  // a failure. The figures leave it empty because no row expects them to be refused.
  const char* name;
  // A pointer to member lets one loop set any float field. It is paired with the name by hand, and
  // a held row would not show a mismatch between the two.
  float GameState::*field;
  // Some values lie inside the range but are not whole: year 4.5 is between 1 and 5 and is still
  // refused.
  float value;
  bool held;  // whether a restored game may hold it
};

using S = GameState;

// clang-format off
const std::vector<DomainCase> domain_cases = {
    {"year",                 &S::year,                 1.0f,   true},
    {"year",                 &S::year,                 5.0f,   true},
    {"year",                 &S::year,                 6.0f,   false},
    {"year",                 &S::year,                 0.0f,   false},
    {"year",                 &S::year,                 4.5f,   false},
    {"term",                 &S::term,                 1.0f,   true},
    {"term",                 &S::term,                 37.0f,  true},
    {"term",                 &S::term,                 0.0f,   false},
    {"term",                 &S::term,                 -2.0f,  false},
    {"term",                 &S::term,                 2.5f,   false},
    {"public_order",         &S::public_order,         0.0f,   true},
    {"public_order",         &S::public_order,         2.0f,   true},
    {"public_order",         &S::public_order,         3.0f,   false},
    {"public_order",         &S::public_order,         -1.0f,  false},
    {"public_order",         &S::public_order,         1.5f,   false},
    {"forced_election",      &S::forced_election,      1.0f,   true},
    {"forced_election",      &S::forced_election,      2.0f,   false},
    {"forced_election",      &S::forced_election,      0.5f,   false},
    {"election_night_flag",  &S::election_night_flag,  1.0f,   true},
    {"election_night_flag",  &S::election_night_flag,  3.0f,   true},
    {"election_night_flag",  &S::election_night_flag,  2.0f,   false},
    {"election_night_flag",  &S::election_night_flag,  4.0f,   false},
    {"election_night_flag",  &S::election_night_flag,  -1.0f,  false},
    {"manifesto_retry_flag", &S::manifesto_retry_flag, 1.0f,   true},
    {"manifesto_retry_flag", &S::manifesto_retry_flag, 2.0f,   true},
    {"manifesto_retry_flag", &S::manifesto_retry_flag, 0.0f,   false},
    {"manifesto_retry_flag", &S::manifesto_retry_flag, 3.0f,   false},
    {"yearly_draw",          &S::yearly_draw,          4.0f,   true},
    {"yearly_draw",          &S::yearly_draw,          5.0f,   false},
    {"yearly_draw",          &S::yearly_draw,          -1.0f,  false},
    {"yearly_draw",          &S::yearly_draw,          2.25f,  false},
    {"social_reforms",       &S::social_reforms,       3.0f,   true},
    {"social_reforms",       &S::social_reforms,       4.0f,   false},
    {"social_reforms",       &S::social_reforms,       -1.0f,  false},
    {"tax_revolt_divisor",   &S::tax_revolt_divisor,   -40.0f, true},
    {"tax_revolt_divisor",   &S::tax_revolt_divisor,   6.0f,   true},
    {"tax_revolt_divisor",   &S::tax_revolt_divisor,   0.5f,   false},
    // Figures are never checked, whatever they hold.
    {"",                     &S::popularity,           -3.5f,  true},
    {"",                     &S::income_tax_rate,      -7.25f, true},
    {"",                     &S::accumulated_balance,  1e30f,  true},
    {"",                     &S::reform_health,        -1.5f,  true},
    {"",                     &S::retail_price_index,   100.5f, true},
    {"",                     &S::reserved_1,           0.5f,   true},
};
// clang-format on

TEST(SavedFieldDomains, NamesTheFirstCounterOrFlagTheGameCouldNotHold) {
  // The untouched new game has to pass first, since the rows below rely on its other fields being
  // acceptable.
  EXPECT_EQ(field_out_of_range(testing_support::new_game_state(1)), "");
  for (const DomainCase& c : domain_cases) {
    // Each row starts from a fresh state. Otherwise the year of 4.5 from the last year row would
    // still be there when term 1 is tried, and that held row would fail.
    GameState s = testing_support::new_game_state(1);
    s.*c.field = c.value;
    // Year 5 expects an empty result and year 6 expects "year". The value is printed too, because
    // several rows share a name, and a failed row does not stop the rest.
    EXPECT_EQ(field_out_of_range(s), c.held ? "" : c.name) << c.name << " " << c.value;
  }
}

}  // namespace
}  // namespace torvanex
