// Keeping the game's record as the game goes.
#include "state/game_history.hpp"

#include <cstdio>

#include "state/game_state.hpp"

namespace torvanex {

namespace {

// Copies the figures the status panel shows.
void copy_figures(const GameState& s, YearRecord& record) {
  record.unemployment = s.unemployment;
  record.inflation = s.inflation;
  record.retail_price_index = s.retail_price_index;
  record.exchange_rate = s.exchange_rate;
  record.accumulated_balance = s.accumulated_balance;
  record.popularity = s.popularity;
  record.benefits_sum = s.benefits_sum;
  record.benefits_benchmark = s.benefits_benchmark;
}

// Which rival party of the state has `name` (in the order the result tests them), 0 if none.
int rival_named(const GameState& s, const std::string& name) {
  // An empty name gives 0 at once, so it can't match a rival whose own name is still empty.
  if (name.empty()) return 0;
  // The comparison is exact, surrounding blanks included. If two rivals bore the same name, the
  // higher number would win.
  if (name == s.rival_party_3) return 3;
  if (name == s.rival_party_2) return 2;
  return name == s.rival_party_1 ? 1 : 0;
}

}  // namespace

std::string bare_party_name(const std::string& name) {
  const size_t first = name.find_first_not_of(' ');
  // An empty or all-blank name ends here, before npos could reach substr as a start position and
  // make it throw.
  if (first == std::string::npos) return "";
  // For " LABOUR " the first letter is at 1 and the last at 6, so 6 characters are kept; blanks
  // inside a name stay.
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string rival_party_name(const GameState& s, int rival) {
  const std::string* names[] = {&s.rival_party_1, &s.rival_party_2, &s.rival_party_3};
  // The range test comes before the indexing, so the 0 of an unidentified winner or partner reads
  // "a rival".
  return rival >= 1 && rival <= 3 ? bare_party_name(*names[rival - 1]) : "a rival";
}

std::string popularity_rule_words(const PopularityReckoning& r) {
  switch (r.rule) {
    case PopularityRule::none:
      return "";
    case PopularityRule::capped:
      return "cap 85";
    case PopularityRule::first_year:
      return "opening";
    case PopularityRule::tax_revolt: {
      char words[32];
      // The divisor is printed without decimals: 3 gives "tax /3".
      std::snprintf(words, sizeof words, "tax /%.0f", r.divisor);
      return words;
    }
    case PopularityRule::pensioners:
      return "pensions";
    case PopularityRule::floor:
      return "floor 5";
  }
  return "";
}

float seats_counted(const ElectionRecord& e) {
  return e.own_seats + e.rival_1_seats + e.rival_2_seats + e.rival_3_seats;
}

std::string election_outcome_words(const GameState& s, const ElectionRecord& e) {
  switch (e.result) {
    case ElectionResult::re_elected:
      // Exactly 400 seats is still "re-elected"; the landslide starts above that.
      return e.own_seats > 400.0f ? "a landslide victory" : "re-elected";
    case ElectionResult::lost:
      return "lost to " + rival_party_name(s, e.winner);
    case ElectionResult::coalition:
      return "lost to a coalition of " + rival_party_name(s, e.winner) + " and " +
             rival_party_name(s, e.partner);
    case ElectionResult::hung:
      break;
  }
  return "no government could be formed";
}

YearRecord& record_of_this_year(GameState& s) {
  std::vector<YearRecord>& years = s.history.years;
  // Only the newest record is compared, so repeated notes within one year share a record and a
  // change of term or year begins another.
  if (!years.empty() && years.back().term == s.term && years.back().year == s.year)
    return years.back();
  // Dropping the earliest year before adding keeps the list at 500 at most. Both steps can move
  // the records, so a reference returned earlier must not be kept across a call that begins a new
  // year.
  if (years.size() >= history_years_kept) years.erase(years.begin());
  YearRecord& record = years.emplace_back();
  record.term = s.term;
  record.year = s.year;
  copy_figures(s, record);
  return record;
}

void note_year_figures(GameState& s, bool model_ran) {
  YearRecord& record = record_of_this_year(s);
  // The record may have been begun earlier in the year by a news item, with the figures of that
  // moment, so they are copied again here.
  copy_figures(s, record);
  record.model_ran = model_ran;
  // Without a model run, latest_reckoning still describes an earlier run, so it is not copied.
  if (model_ran) record.reckoning = s.history.latest_reckoning;
}

void note_news(GameState& s, unsigned item) { record_of_this_year(s).news |= item; }

void note_reform_bonus(GameState& s) { record_of_this_year(s).reform_bonus = true; }

void note_seat_table(GameState& s, float own_seats, float declared_seats) {
  s.history.table_own_seats = own_seats;
  s.history.table_declared_seats = declared_seats;
}

void note_election(GameState& s, ElectionResult result) {
  ElectionRecord election{s.own_seats,
                          s.rival_1_seats,
                          s.rival_2_seats,
                          s.rival_3_seats,
                          result,
                          0,
                          0,
                          s.history.table_own_seats,
                          s.history.table_declared_seats};
  // After a re-election or a hung result both numbers stay 0, whatever names the state holds.
  if (result == ElectionResult::lost || result == ElectionResult::coalition)
    election.winner = rival_named(s, s.winning_party);
  if (result == ElectionResult::coalition) election.partner = rival_named(s, s.coalition_partner);
  std::vector<ElectionRecord>& elections = record_of_this_year(s).elections;
  if (elections.size() >= elections_kept_a_year) elections.erase(elections.begin());
  elections.push_back(election);
}

}  // namespace torvanex
