// The almanac's figures as JSON for the browser page.
#include "frontends/page_almanac.hpp"

#include <charconv>

#include "frontends/page_channel.hpp"
#include "state/game_history.hpp"

namespace torvanex::page {

namespace {

// The shortest text that reads back as the same float; the history holds only finite ones.
std::string number(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

// "key": value, the first of an object without the comma.
std::string field(const char* key, const std::string& value, bool first = false) {
  return std::string(first ? "" : ", ") + json_string(key) + ": " + value;
}

std::string election_json(const GameState& s, const ElectionRecord& e) {
  return "{" + field("own", number(e.own_seats), true) +
         field("rivals", "[" + number(e.rival_1_seats) + ", " + number(e.rival_2_seats) + ", " +
                             number(e.rival_3_seats) + "]") +
         field("counted", number(seats_counted(e))) +
         field("table_own", number(e.table_own_seats)) +
         field("table_total", number(e.table_declared_seats)) +
         field("outcome", json_string(election_outcome_words(s, e))) + "}";
}

std::string year_json(const GameState& s, const YearRecord& y) {
  const PopularityReckoning& r = y.reckoning;
  std::string json =
      "{" + field("term", number(y.term), true) + field("year", number(y.year)) +
      field("model", y.model_ran ? "true" : "false") +
      field("unemployment", number(y.unemployment)) + field("inflation", number(y.inflation)) +
      field("rpi", number(y.retail_price_index)) + field("exchange", number(y.exchange_rate)) +
      field("balance", number(y.accumulated_balance)) + field("popularity", number(y.popularity));
  if (y.model_ran)
    json += field("parts", "{" + field("taxes", number(r.taxes), true) +
                               field("benefits", number(r.benefits)) +
                               field("inflation", number(r.inflation)) +
                               field("unemployment", number(r.unemployment)) + "}") +
            field("rule", json_string(popularity_rule_words(r)));
  json += field("reform_bonus", y.reform_bonus ? "true" : "false") +
          field("benefits", number(y.benefits_sum)) +
          field("benchmark", number(y.benefits_benchmark)) + field("news", number(y.news));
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
  return message("{\"almanac\": {" + field("player", json_string(s.player_name), true) +
                 field("party", json_string(bare_party_name(s.own_party))) +
                 field("years", "[" + years + "]") + "}}");
}

std::string AlmanacSource::operator()(const GameState& s) {
  if (given_ && years_ == s.history.years && player_ == s.player_name && party_ == s.own_party)
    return "";
  given_ = true;
  years_ = s.history.years;
  player_ = s.player_name;
  party_ = s.own_party;
  return almanac_message(s);
}

}  // namespace torvanex::page
