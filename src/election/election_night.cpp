// The election night screen and the count that fills it.
#include "election/election_night.hpp"

#include <cmath>
#include <string_view>

#include "election/campaign.hpp"
#include "election/seat_count.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/game_history.hpp"

namespace torvanex {

namespace {

// Term, year and the column headings over the empty table.
void write_heading(Output& out, const GameState& s) {
  // clang-format off
  out.row8(); out.tab(10); out.text("Term "); out.plain(s.term);
              out.tab(33); out.reverse("  ELECTION NIGHT  ");
              out.tab(64); out.text("Year "); out.plain(s.year);     out.new_line();
  out.new_line();
  out.tab(10); out.text("PERCENT"); out.tab(38); out.text("PARTY"); out.tab(60); out.text("SEATS");
                                                                     out.new_line();
  out.new_line();
  out.new_line();
  // clang-format on
}

// One party's row: its share, its name and its seats.
void party_row(Output& out, float percent, std::string_view party, float seats) {
  out.tab(10);
  out.layout(std::floor(percent), "###");
  out.tab(30);
  out.text(party);
  out.tab(60);
  out.layout(seats, "###");
  out.new_line();
}

// The count itself: each batch's own seats worked out just before it is declared, so the draws
// of batches 3 to 5 fall between the seat draws. The table is paced so a person sees it climb;
// the almanac keeps what it showed last.
void count_the_seats(Console& con, GameState& s, ElectionCount& count, DrawSource& rng) {
  const auto refresh = [&con, &s] {
    work_out_seat_shares(s);
    show_seat_table(con, s);
    note_seat_table(s, s.own_seats, seats_declared(s));
    con.terminal().pace_step();
  };
  for (const Batch& batch : election_batches) {
    const float batch_own_seats = batch.own_seats(s, rng);
    declare_batch(s, count, batch_own_seats, batch.size - batch_own_seats, rng, refresh);
  }
}

}  // namespace

bool campaign_is_due(const GameState& s) {
  if (s.forced_election == forced_election_state::forced) return false;
  const float weeks = s.reform_pick_or_weeks;
  return s.inflation > weeks / 100.0f + 0.11f || s.unemployment > weeks / 10.0f + 1.4f ||
         s.public_order < public_order_state::calm ||
         s.election_night_flag == election_night_state::campaign_due;
}

void show_seat_table(Output& out, const GameState& s) {
  const float total = seats_declared(s);
  out.row8();
  for (int row = 8; row < 13; ++row) out.new_line();  // rows 9 to 12 keep the headings
  // clang-format off
  party_row(out, s.own_seat_percent, s.own_party, s.own_seats);
  party_row(out, s.rival_1_seat_percent, s.rival_party_1, s.rival_1_seats);
  party_row(out, s.rival_2_seat_percent, s.rival_party_2, s.rival_2_seats);
  party_row(out, s.rival_3_seat_percent, s.rival_party_3, s.rival_3_seats);
  out.new_line();
  out.tab(35); out.text("Total seats declared....."); out.layout(total, "###"); out.new_line();
  // clang-format on
}

void run_election_night(Console& con, GameState& s, DrawSource& rng) {
  ElectionCount count;
  count.lead_rival_pick = draw_lead_rival_pick(rng);
  if (campaign_is_due(s)) run_campaign(con, s, rng);
  s.election_night_flag = election_night_state::begun;
  show_status_panel(con, s);
  write_heading(con, s);
  s.own_seats = s.rival_1_seats = s.rival_2_seats = s.rival_3_seats = 0.0f;
  count_the_seats(con, s, count, rng);
}

}  // namespace torvanex
