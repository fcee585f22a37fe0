// The almanac's figures for the browser page: what the record of the years holds, as the page's
// message, sent again only when the record changes.
#include "frontends/page_almanac.hpp"

#include <gtest/gtest.h>

#include "frontends/page_channel.hpp"
#include "state/game_history.hpp"
#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_state;

// A first year as the model leaves it, then an election lost to the first rival.
GameState state_with_an_election() {
  GameState s = new_game_state();
  s.popularity = 36;
  s.history.latest_reckoning = {1.5f, 15, 3.25f, 7, 26, PopularityRule::first_year, 0};
  note_year_figures(s, true);
  note_seat_table(s, 300, 640);
  s.own_seats = 310;
  s.rival_1_seats = 330;
  s.rival_2_seats = 8;
  s.rival_3_seats = 3;
  s.winning_party = s.rival_party_1;
  note_election(s, ElectionResult::lost);
  return s;
}

TEST(PageAlmanac, TheMessageHoldsTheRecordOfTheYears) {
  const std::string sent = page::almanac_message(state_with_an_election());
  const std::string prefix = "\x1b]7337;{\"almanac\": {\"player\": \"Chancellor\", ";
  ASSERT_EQ(sent.substr(0, prefix.size()), prefix);
  EXPECT_EQ(sent.back(), '\a');
  for (const char* part :
       {"\"party\": \"LABOUR\"", "\"popularity\": 36",
        "\"parts\": {\"taxes\": 1.5, \"benefits\": 15, \"inflation\": 3.25, \"unemployment\": 7}",
        "\"rule\": \"opening\"", "\"own\": 310", "\"rivals\": [330, 8, 3]", "\"counted\": 651",
        "\"table_own\": 300", "\"table_total\": 640", "\"outcome\": \"lost to CONSERVATIVE\""})
    EXPECT_NE(sent.find(part), std::string::npos) << part << " in " << sent;
}

// A name cannot end the sequence early or reach the page's terminal.
TEST(PageAlmanac, ANameStaysInsideTheMessage) {
  GameState s = new_game_state();
  s.player_name = "A\x07\x1b]0;x\"";
  const std::string sent = page::almanac_message(s);
  EXPECT_EQ(sent.find('\a'), sent.size() - 1);
  EXPECT_EQ(sent.find('\x1b', 1), std::string::npos);
  EXPECT_NE(sent.find(page::json_string(s.player_name)), std::string::npos);
}

TEST(PageAlmanac, TheSourceGivesOnlyWhatChanged) {
  page::AlmanacSource source;
  GameState s = new_game_state();
  EXPECT_NE(source(s), "");  // the first time, even with no year yet
  EXPECT_EQ(source(s), "");
  note_year_figures(s, false);
  EXPECT_EQ(source(s), page::almanac_message(s));
  EXPECT_EQ(source(s), "");
  note_news(s, news::rioting);
  EXPECT_NE(source(s), "");
  s.own_party = " LIBERAL ";
  EXPECT_NE(source(s), "");
}

}  // namespace
}  // namespace torvanex
