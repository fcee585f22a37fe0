// The record of a game year by year, kept as the game goes for the almanac and the hall of
// fame: the figures as the model left them, what the popularity rating was made of, the year's
// news and each election. Nothing in the game's rules reads it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace torvanex {

struct GameState;

// The overriding rule of the popularity rating that gave a year its figure, if any.
enum class PopularityRule {
  none,
  capped,      // the four parts came to more than 85
  first_year,  // a new government's opening rating
  tax_revolt,  // an income tax above the party's tolerance divided it
  pensioners,  // pensions far behind: 4 to 13 whatever else
  floor,       // 0 or less became 5
};

// What the popularity rating was made of in one run of the model.
struct PopularityReckoning {
  float taxes = 0;  // the taxation part, with any reform bonus it carried
  float benefits = 0;
  float inflation = 0;
  float unemployment = 0;
  float parts_sum = 0;  // the four parts added and rounded down, before the rules below
  PopularityRule rule = PopularityRule::none;
  float divisor = 0;  // what the tax revolt divided by, when that rule applied
  bool operator==(const PopularityReckoning&) const = default;
};

// The year's news, one bit each.
namespace news {
inline constexpr unsigned rioting = 1u << 0;
inline constexpr unsigned law_and_order = 1u << 1;
inline constexpr unsigned benefits_behind = 1u << 2;
inline constexpr unsigned benefits_badly_behind = 1u << 3;
inline constexpr unsigned income_tax_revolt = 1u << 4;
inline constexpr unsigned corporation_tax_revolt = 1u << 5;
inline constexpr unsigned social_reform = 1u << 6;
inline constexpr unsigned all = (1u << 7) - 1;
}  // namespace news

enum class ElectionResult { re_elected, lost, coalition, hung };

// One election night's seats and what came of them.
struct ElectionRecord {
  float own_seats = 0;
  float rival_1_seats = 0;
  float rival_2_seats = 0;
  float rival_3_seats = 0;
  ElectionResult result = ElectionResult::hung;
  // The rival parties that won (1 to 3: rival_party_1 to rival_party_3), 0 for none.
  int winner = 0;
  int partner = 0;
  // The last table of the night: the party's seats and the seats declared when it was last
  // written (the count goes on after it). 0 and 0 when the record does not say.
  float table_own_seats = 0;
  float table_declared_seats = 0;
  bool operator==(const ElectionRecord&) const = default;
};

// One year of office, as the status panel showed it once the model had run.
struct YearRecord {
  float term = 0;
  float year = 0;
  bool model_ran = false;  // false: the year began with the figures of the year before
  float unemployment = 0;
  float inflation = 0;
  float retail_price_index = 0;
  float exchange_rate = 0;
  float accumulated_balance = 0;
  float popularity = 0;
  PopularityReckoning reckoning;  // when the model ran
  bool reform_bonus = false;      // the year's reform spending added 10 to the taxation part
  float benefits_sum = 0;
  float benefits_benchmark = 0;
  unsigned news = 0;
  std::vector<ElectionRecord> elections;
  bool operator==(const YearRecord&) const = default;
};

// The most years kept; a longer game forgets its earliest. Further elections have no limit, so
// a year keeps its last few.
inline constexpr size_t history_years_kept = 500;
inline constexpr size_t elections_kept_a_year = 12;

struct GameHistory {
  std::vector<YearRecord> years;
  // Written by the popularity rating at every run of the model.
  PopularityReckoning latest_reckoning;
  // Written by the election night each time it shows its table: the party's seats and the
  // seats declared.
  float table_own_seats = 0;
  float table_declared_seats = 0;
};

// A party's name without the blanks the game puts round it.
std::string bare_party_name(const std::string& name);
// The rival party an election record names by number (1 to 3), without its blanks.
std::string rival_party_name(const GameState& s, int rival);

// The words the almanac gives the overriding rule of a year's popularity ("cap 85"), or none.
std::string popularity_rule_words(const PopularityReckoning& r);
// Every seat the result counted: the four parties' seats added.
float seats_counted(const ElectionRecord& e);
// What came of an election: "re-elected", "lost to LABOUR" and so on.
std::string election_outcome_words(const GameState& s, const ElectionRecord& e);

// The record of the year the game is in, begun with the figures as they stand when it is new.
YearRecord& record_of_this_year(GameState& s);
// The figures the model has just left (or, when it did not run, those that stand).
void note_year_figures(GameState& s, bool model_ran);
// One of the news bits above.
void note_news(GameState& s, unsigned item);
void note_reform_bonus(GameState& s);
// The seats the election night's table shows as it is written.
void note_seat_table(GameState& s, float own_seats, float declared_seats);
// The seats of the night just counted, the last table's, and its result.
void note_election(GameState& s, ElectionResult result);

}  // namespace torvanex
