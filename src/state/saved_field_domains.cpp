// What each counter, flag and index of a restored game may hold.
#include "state/saved_field_domains.hpp"

#include <cmath>
#include <limits>

namespace torvanex {

namespace {

constexpr float no_limit = std::numeric_limits<float>::max();
constexpr float nothing_else = std::numeric_limits<float>::quiet_NaN();  // equal to no value

// A whole number from `lowest` to `highest`, or `also`.
struct FieldDomain {
  const char* name;
  float GameState::*field;
  float lowest;
  float highest;
  float also = nothing_else;
};

// clang-format off
constexpr FieldDomain domains[] = {
    {"term",                 &GameState::term,                 1.0f, no_limit},
    {"year",                 &GameState::year,                 1.0f, 5.0f},
    {"public_order",         &GameState::public_order,
     public_order_state::broken_down, public_order_state::calm},
    {"forced_election",      &GameState::forced_election,
     forced_election_state::not_forced, forced_election_state::forced},
    {"election_night_flag",  &GameState::election_night_flag,
     election_night_state::none_yet, election_night_state::begun,
     election_night_state::campaign_due},
    {"manifesto_retry_flag", &GameState::manifesto_retry_flag,
     manifesto_retry::another_try, manifesto_retry::not_chosen},
    {"yearly_draw",          &GameState::yearly_draw,          0.0f, 4.0f},
    {"social_reforms",       &GameState::social_reforms,       0.0f, 3.0f},
    // Counts down below zero a year at a time once the income tax is back within bounds.
    {"tax_revolt_divisor",   &GameState::tax_revolt_divisor,   -no_limit, no_limit},
};
// clang-format on

// Whether `value` is one the game can hold in the domain's field.
bool holds(const FieldDomain& domain, float value) {
  if (value == domain.also) return true;
  return std::floor(value) == value && value >= domain.lowest && value <= domain.highest;
}

}  // namespace

std::string field_out_of_range(const GameState& s) {
  for (const FieldDomain& domain : domains)
    if (!holds(domain, s.*domain.field)) return domain.name;
  return "";
}

}  // namespace torvanex
