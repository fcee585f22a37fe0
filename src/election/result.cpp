// The four results of an election and their screens.
#include "election/result.hpp"

#include <array>
#include <cmath>
#include <string>

#include "election/election_night.hpp"
#include "election/seat_count.hpp"
#include "seam/control_texts.hpp"
#include "seam/number_format.hpp"
#include "shared_screens/screen_elements.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/game_history.hpp"

namespace torvanex {

namespace {

struct Rival {
  float GameState::*seats;
  std::string GameState::*party;
};

constexpr Rival third_rival{&GameState::rival_3_seats, &GameState::rival_party_3};
constexpr Rival second_rival{&GameState::rival_2_seats, &GameState::rival_party_2};
constexpr Rival first_rival{&GameState::rival_1_seats, &GameState::rival_party_1};

// The rivals alone, then the pairs of rivals, in the order they are tested.
constexpr std::array<Rival, 3> rivals_in_test_order = {third_rival, second_rival, first_rival};
constexpr std::array<std::array<Rival, 2>, 3> coalitions_in_test_order = {{
    {third_rival, second_rival},
    {third_rival, first_rival},
    {second_rival, first_rival},
}};

constexpr std::string_view elected_banner =
    " <<<<<<<<<<<<< ELECTED ELECTED ELECTED ELECTED >>>>>>>>>>>>> ";
constexpr std::string_view landslide_banner =
    "       ****<<LANDSLIDE VICTORY LANDSLIDE VICTORY>>****       ";

// The keys of a lost game: true for "A" (a new game), false for "E" (the end).
bool plays_again(Console& con) {
  const std::string key = con.wait_for_key("AaEe");
  return key == "A" || key == "a";
}

// A new term: the squares and "RESULT" over the top of the panel, the banner on row 8.
ElectionOutcome re_elected(Console& con, GameState& s) {
  // clang-format off
  con.move_cursor(3, 0); con.run(ctl::small_square, 79);                        con.new_line();
  con.move_cursor(3, 34); con.reverse("  RESULT  ");                            con.new_line();
  // clang-format on
  s.term += 1.0f;
  s.social_reforms = 0.0f;
  s.tax_popularity = 0.0f;
  s.year = 1.0f;
  s.public_order = public_order_state::calm;
  s.forced_election = forced_election_state::not_forced;
  s.banner_text = s.own_seats > 400.0f ? landslide_banner : elected_banner;
  con.row8();
  write_centred_reverse_line(con, s.banner_text);
  wait_for_space(con);
  return ElectionOutcome::re_elected;
}

// Lost to one rival: a screen of its own with the final count; "E" hands over to ORVALE.
ElectionOutcome lost_to_rival(Console& con, GameState& s) {
  work_out_seat_shares(s);
  show_status_panel(con, s);
  // clang-format off
  con.new_line();
  con.tab(35); con.reverse("  RESULT ");                                        con.new_line();
  show_seat_table(con, s);
  con.tab(8); con.text(" You have lost the election the "); con.reverse(s.winning_party);
              con.text(" Party has won.");                                      con.new_line();
  con.new_line();
  con.tab(8); con.text("If you wish to play again press "); con.reverse("'A'");
              con.text("or press "); con.reverse("'E'"); con.text(" to end.");  con.new_line();
  // clang-format on
  if (plays_again(con)) return ElectionOutcome::play_again;
  con.clear();
  return ElectionOutcome::hand_over;
}

// Lost to a coalition: written under the election night table; "E" ends the program as it is.
ElectionOutcome lost_to_coalition(Console& con, const GameState& s) {
  // clang-format off
  con.text(" You have lost the election. The next Goverment will be formed by a coalition");
                                                                                con.new_line();
  con.text(" of the "); con.reverse(s.winning_party); con.text(" and ");
      con.reverse(s.coalition_partner); con.text(" Parties.");                  con.new_line();
  con.tab(5); con.text("If you wish to start a new game press "); con.reverse("'A'");
                                                                                con.new_line();
  con.tab(5); con.text("or press "); con.reverse("'E'"); con.text(" to end."); con.new_line();
  // clang-format on
  return plays_again(con) ? ElectionOutcome::play_again : ElectionOutcome::end;
}

// From the second hung result of a run on, each one costs a third of the popularity.
void damage_popularity(Console& con, GameState& s) {
  s.further_elections += 1.0f;
  if (s.further_elections >= 2.0f) s.popularity *= 0.66f;
  con.clear();
  if (s.further_elections < 2.0f) return;
  // clang-format off
  con.row8(); con.tab(15); con.text("Due to this third election in such a short period");
                                                                                con.new_line();
  con.tab(15); con.text("your popularity has been damaged and now stands at ");
      con.reverse(plain_number(std::floor(s.popularity))); con.text(" %.");     con.new_line();
  con.new_line();
  con.new_line();
  con.new_line();
  // clang-format on
  wait_for_space(con);
}

// Nobody can govern: the message under the table, then at once another election.
ElectionOutcome no_government(Console& con, GameState& s) {
  // clang-format off
  con.tab(26); con.emphasis(" No government can be formed ");                   con.new_line();
  con.new_line();
  con.tab(25); con.reverse("THERE MUST BE A FURTHER ELECTION");                 con.new_line();
  // clang-format on
  con.pause(pause_counts::message);
  damage_popularity(con, s);
  return ElectionOutcome::further_election;
}

}  // namespace

Verdict find_majority(GameState& s) {
  const float majority = seats_declared(s) * 0.5f + 1.0f;
  for (const Rival& rival : rivals_in_test_order) {
    if (s.*rival.seats <= majority) continue;
    s.winning_party = s.*rival.party;
    return Verdict::rival_majority;
  }
  if (s.own_seats > majority) return Verdict::re_elected;
  for (const auto& [first, second] : coalitions_in_test_order) {
    if (s.*first.seats + s.*second.seats <= majority) continue;
    s.winning_party = s.*first.party;
    s.coalition_partner = s.*second.party;
    return Verdict::coalition;
  }
  return Verdict::hung;
}

ElectionOutcome decide_result(Console& con, GameState& s) {
  switch (find_majority(s)) {
    case Verdict::rival_majority:
      note_election(s, ElectionResult::lost);
      return lost_to_rival(con, s);
    case Verdict::re_elected:
      note_election(s, ElectionResult::re_elected);
      return re_elected(con, s);
    case Verdict::coalition:
      note_election(s, ElectionResult::coalition);
      return lost_to_coalition(con, s);
    case Verdict::hung:
      break;
  }
  note_election(s, ElectionResult::hung);
  return no_government(con, s);
}

}  // namespace torvanex
