// The record of a government that has ended, from the game's state and its history.
#include "game/government_record.hpp"

#include "seam/control_texts.hpp"

namespace torvanex {

namespace {

constexpr int years_a_term = 5;

// The last election of the history, if any.
const ElectionRecord* last_election(const GameState& s) {
  for (auto year = s.history.years.rbegin(); year != s.history.years.rend(); ++year)
    if (!year->elections.empty()) return &year->elections.back();
  return nullptr;
}

// The party's seats at the last election it won; 0 when the history holds none.
int seats_at_last_win(const GameState& s) {
  for (auto year = s.history.years.rbegin(); year != s.history.years.rend(); ++year)
    for (auto e = year->elections.rbegin(); e != year->elections.rend(); ++e)
      if (e->result == ElectionResult::re_elected) return static_cast<int>(e->own_seats);
  return 0;
}

// Whether the last election of the history was lost.
bool was_voted_out(const GameState& s) {
  const ElectionRecord* e = last_election(s);
  return e != nullptr &&
         (e->result == ElectionResult::lost || e->result == ElectionResult::coalition);
}

// A term that an election won has given but whose first year has not yet begun.
bool term_not_begun(const GameState& s) {
  const std::vector<YearRecord>& years = s.history.years;
  return s.term > 1.0f && s.year == 1.0f &&
         !(!years.empty() && years.back().term == s.term && years.back().year == s.year);
}

// Who won the election the government lost.
std::string defeat(const GameState& s) {
  const ElectionRecord& e = *last_election(s);
  if (e.result == ElectionResult::coalition)
    return "lost the election to a coalition of " + rival_party_name(s, e.winner) + " and " +
           rival_party_name(s, e.partner);
  return "lost the election to " + rival_party_name(s, e.winner);
}

// How the government ended, in a few words.
std::string way_it_ended(const GameState& s, GameEnd how) {
  switch (how) {
    case GameEnd::lost_election:
      return defeat(s);
    case GameEnd::retired:
      return "retired";
    case GameEnd::invalid_data:
      return "ended by invalid data";
    case GameEnd::left:
      break;
  }
  return "left office";
}

// "1 year", "3 years".
std::string counted(int count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace

std::optional<HallOfFameEntry> government_record(const GameState& s, GameEnd how,
                                                 const std::string& date) {
  if (how == GameEnd::left && was_voted_out(s)) how = GameEnd::lost_election;
  if (how == GameEnd::lost_election && !was_voted_out(s)) how = GameEnd::left;
  // The years before this one; an election lost ends the year it was held in.
  const float years = years_a_term * (s.term - 1.0f) + (s.year - 1.0f) +
                      (how == GameEnd::lost_election ? 1.0f : 0.0f);
  if (!(years >= 1.0f) || years > 1000000.0f) return std::nullopt;
  HallOfFameEntry entry;
  entry.years = static_cast<int>(years);
  entry.seats = seats_at_last_win(s);
  entry.terms = static_cast<int>(term_not_begun(s) ? s.term - 1.0f : s.term);
  entry.date = date;
  entry.name = hall_of_fame_field(s.player_name);
  entry.party = hall_of_fame_field(bare_party_name(s.own_party));
  entry.ended = hall_of_fame_field(way_it_ended(s, how));
  return entry;
}

std::string hall_of_fame_listing(const std::vector<HallOfFameEntry>& hall,
                                 const std::string& path) {
  std::string text = "The TORVANEX hall of fame (" + ctl::with_controls_shown(path) + ")\n\n";
  if (hall.empty()) return text + "No government has entered it yet.\n";
  for (size_t i = 0; i < hall.size(); ++i) {
    const HallOfFameEntry& e = hall[i];
    const std::string number = std::to_string(i + 1) + ".";
    // The file was checked when it was read; a name is still never let drive the terminal.
    text += std::string(4 - number.size(), ' ') + number + " " + ctl::with_controls_shown(e.name) +
            ", " + ctl::with_controls_shown(e.party) + ": " + counted(e.years, "year") + " in " +
            counted(e.terms, "term") + ", " + std::to_string(e.seats) +
            " seats at the last election won\n";
    text += "     " + ctl::with_controls_shown(e.ended) + ", " + e.date + "\n";
  }
  return text;
}

std::string hall_of_fame_place_word(int place, int years) {
  if (place > 0)
    return "Your government entered the hall of fame at number " + std::to_string(place) + ".";
  return "Your government's " + counted(years, "year") +
         " in office did not reach the hall of fame.";
}

}  // namespace torvanex
