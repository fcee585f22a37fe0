// The one record that holds a game: players and parties, calendar, policy, economy, public
// opinion, the per-year budget counters and the figures of the current election.
#pragma once

#include <string>

#include "state/faults.hpp"
#include "state/game_history.hpp"

namespace torvanex {

// The values of the flags below that the rules give a meaning to.
namespace public_order_state {
inline constexpr float broken_down = 0.0f;    // law and order has broken down
inline constexpr float after_rioting = 1.0f;  // severe rioting has happened this term
inline constexpr float calm = 2.0f;
}  // namespace public_order_state
namespace forced_election_state {
inline constexpr float not_forced = 0.0f;
inline constexpr float forced = 1.0f;  // by the breakdown of law and order: no campaign
}  // namespace forced_election_state
namespace election_night_state {
inline constexpr float none_yet = 0.0f;
inline constexpr float begun = 1.0f;
inline constexpr float campaign_due = 3.0f;  // only a loaded file brings it
}  // namespace election_night_state
namespace manifesto_retry {
inline constexpr float another_try = 1.0f;  // the next campaign skips its introduction
inline constexpr float not_chosen = 2.0f;
}  // namespace manifesto_retry

struct GameState {
  // Player and parties. Party names carry one blank before and after.
  std::string player_name;
  std::string own_party;
  std::string rival_party_1;
  std::string rival_party_2;
  std::string rival_party_3;

  // Calendar.
  float term = 0;
  float year = 0;

  // Policy: tax rates as fractions, duties in pounds per unit, benefits in pounds per week,
  // reform spending in pounds million.
  float income_tax_rate = 0;
  float corporation_tax_rate = 0;
  float vat_rate = 0;
  float tobacco_tax = 0;
  float alcohol_tax = 0;
  float petroleum_tax = 0;
  float child_allowance = 0;
  float old_age_pension = 0;
  float unemployment_benefit = 0;
  float reform_health = 0;
  float reform_homes = 0;
  float reform_jobs = 0;
  float reform_schools = 0;
  float reform_transport = 0;
  float reform_total = 0;    // the five reform amounts added
  float social_reforms = 0;  // social reforms recognised this term, 0 to 3
  // Grows with inflation at every reform draw; times `yearly_draw`, what the favoured reform's
  // spending must exceed to be recognised.
  float reform_threshold_base = 0;
  // The year's demand level, a whole number 0 to 4 drawn on leaving the reform screen; the
  // events, the popularity rating and the campaign read it.
  float yearly_draw = 0;
  // On the reform screen, the year's favoured reform: 0 none, 1 to 5 the reform with that key.
  // During a campaign, the weeks still to go (2 to 5 at its start, 0 once they run out).
  float reform_pick_or_weeks = 0;

  // Economy: people in millions, companies in thousands, money in pounds million.
  float unemployment = 0;
  float inflation = 0;
  float exchange_rate = 0;
  float retail_price_index = 0;
  float accumulated_balance = 0;
  float population = 0;
  float children = 0;
  float pensioners = 0;
  float companies = 0;
  float profit_per_company = 0;
  float average_income = 0;
  float vat_base = 0;          // consumer spending liable to VAT
  float base_expenditure = 0;  // government spending other than benefits and reforms
  // What the state took in and paid out as the country profile last recorded it: next year's
  // inflation is measured against it.
  float inflation_base = 0;
  float benefits_sum = 0;        // the three benefits added, pounds per week
  float benefits_benchmark = 0;  // the inflation-indexed level benefits_sum should keep up with
  float benefits_cost = 0;
  float core_expenditure = 0;  // expenditure before reforms: base_expenditure + benefits_cost
  float vat_income = 0;
  float paye_income = 0;
  float company_tax_income = 0;
  float excise_income = 0;
  float total_income = 0;
  // The income each excise duty brought in (the duties themselves are the taxes above).
  float alcohol_duty = 0;
  float tobacco_duty = 0;
  float petrol_duty = 0;
  // Shop prices before duty, in pounds.
  float scotch_base_price = 0;
  float petrol_base_price = 0;
  float cigarettes_base_price = 0;
  float milk_price = 0;

  // Public opinion and order.
  float popularity = 0;      // the rating, whole points out of 100
  float tax_popularity = 0;  // points from the year's tax changes; may be negative
  float last_tax_sum = 0;    // the six tax values added at the last model run
  // Set to term + 1 by an income tax above its tolerance; while above 1 it divides the rating.
  // Every model run lowers it by 1, through 0 into negative numbers.
  float tax_revolt_divisor = 0;
  // 2 calm, 1 after severe rioting this term, 0 after the breakdown of law and order
  // (public_order_state).
  float public_order = 0;
  // 1 from the breakdown of law and order until the next term begins (that election has no
  // campaign); 0 otherwise (forced_election_state).
  float forced_election = 0;
  // 0 in a new game, 1 once an election night has begun; 3, which only a loaded file can bring,
  // makes the next election night offer the campaign (election_night_state).
  float election_night_flag = 0;
  float manifesto_gain = 0;  // the points the latest manifesto evaluation added
  // 1 once the player chose another try of the manifesto (the next campaign then skips its
  // introduction), until a campaign runs out of weeks; 2 otherwise (manifesto_retry).
  float manifesto_retry_flag = 0;
  // How many times no government could be formed since the program started.
  float further_elections = 0;
  // The one-line message of a social reform recognised or an election won; not saved.
  std::string banner_text;

  // Per-year counters of the budget screens; 0 between budget sequences.
  // Drawings of the tax screen this year, plus 1 once the tax help is shown: the help is offered
  // while it is at most 1.
  float tax_screen_count = 0;
  // The same for the benefits screen and its help.
  float benefit_screen_count = 0;
  float reform_pass_count = 0;  // entries to the reform screen this year
  // Entries to the reform screen this year plus recognitions of a social reform; the year's
  // review is offered only when this and reform_pass_count are both 1.
  float reform_event_count = 0;

  // Election night figures, set at the start of each election night.
  float own_seats = 0;
  float rival_1_seats = 0;
  float rival_2_seats = 0;
  float rival_3_seats = 0;
  float own_seat_percent = 0;
  float rival_1_seat_percent = 0;
  float rival_2_seat_percent = 0;
  float rival_3_seat_percent = 0;
  std::string winning_party;
  std::string coalition_partner;

  // Kept in the saved game so that a game restored and saved again writes them back unchanged;
  // nothing else reads them. 0, 0 and 25 in a new game.
  float reserved_1 = 0;
  float reserved_2 = 0;
  float reserved_3 = 0;

  // Base name of the saved game as last typed.
  std::string file_name;

  // Raise from the first save or load of a run, when the error handling is installed.
  FaultPolicy fault_policy = FaultPolicy::clamp;

  // The game's record year by year, for the almanac and the hall of fame; the rules never read
  // it.
  GameHistory history;
};

}  // namespace torvanex
