// The almanac's figures as JSON for the browser page.
#include "frontends/page_almanac.hpp"

#include "frontends/page_channel.hpp"
#include "seam/number_format.hpp"
#include "state/game_history.hpp"

namespace torvanex::page {

namespace {

// "key": value, the first of an object without the comma.
std::string field(const char* key, const std::string& value, bool first = false) {
  // The value goes in as it stands, so it must already be JSON, as json_string makes of a text. A
  // key "year" with the value "3" gives , "year": 3 and with `first` set the comma is left out.
  return std::string(first ? "" : ", ") + json_string(key) + ": " + value;
}

std::string election_json(const GameState& s, const ElectionRecord& e) {
  return "{" + field("own", exact_number(e.own_seats), true) +
         field("rivals", "[" + exact_number(e.rival_1_seats) + ", " +
                             exact_number(e.rival_2_seats) + ", " + exact_number(e.rival_3_seats) +
                             "]") +
         field("counted", exact_number(seats_counted(e))) +
         field("table_own", exact_number(e.table_own_seats)) +
         field("table_total", exact_number(e.table_declared_seats)) +
         field("outcome", json_string(election_outcome_words(s, e))) + "}";
}

std::string year_json(const GameState& s, const YearRecord& y) {
  const PopularityReckoning& r = y.reckoning;
  std::string json = "{" + field("term", exact_number(y.term), true) +
                     field("year", exact_number(y.year)) +
                     field("model", y.model_ran ? "true" : "false") +
                     field("unemployment", exact_number(y.unemployment)) +
                     field("inflation", exact_number(y.inflation)) +
                     field("rpi", exact_number(y.retail_price_index)) +
                     field("exchange", exact_number(y.exchange_rate)) +
                     field("balance", exact_number(y.accumulated_balance)) +
                     field("popularity", exact_number(y.popularity));
  // The parts and the rule are sent only for a year in which the model ran; otherwise both keys
  // are missing, and "model": false tells the page so.
  if (y.model_ran)
    json += field("parts", "{" + field("taxes", exact_number(r.taxes), true) +
                               field("benefits", exact_number(r.benefits)) +
                               field("inflation", exact_number(r.inflation)) +
                               field("unemployment", exact_number(r.unemployment)) + "}") +
            field("rule", json_string(popularity_rule_words(r)));
  json += field("reform_bonus", y.reform_bonus ? "true" : "false") +
          field("benefits", exact_number(y.benefits_sum)) +
          field("benchmark", exact_number(y.benefits_benchmark)) +
          field("news", exact_number(y.news));
  // A comma goes before each election but the first, told by the text still being empty; a year
  // without elections sends [].
  std::string elections;
  for (const ElectionRecord& e : y.elections)
    elections += (elections.empty() ? "" : ", ") + election_json(s, e);
  return json + field("elections", "[" + elections + "]") + "}";
}

}  // namespace

std::string almanac_message(const GameState& s) {
  std::string years;
  for (const YearRecord& y : s.history.years)
    years += (years.empty() ? "" : ", ") + year_json(s, y);
  // Of the two closing braces, the first ends the almanac and the second the object around it.
  return message("{\"almanac\": {" + field("player", json_string(s.player_name), true) +
                 field("party", json_string(bare_party_name(s.own_party))) +
                 field("years", "[" + years + "]") + "}}");
}

std::string AlmanacSource::operator()(const GameState& s) {
  // given_ makes the first call send a message even when the game's values equal the empty ones
  // held here. After that the kept copies are compared by value, so a change to a year already
  // sent counts as much as a new year.
  if (given_ && years_ == s.history.years && player_ == s.player_name && party_ == s.own_party)
    return "";
  // The same figures are not given twice in a row, so the caller has to pass on each non-empty
  // text it gets.
  given_ = true;
  years_ = s.history.years;
  player_ = s.player_name;
  party_ = s.own_party;
  return almanac_message(s);
}

}  // namespace torvanex::page
