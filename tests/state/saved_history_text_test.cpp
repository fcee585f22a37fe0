// The history after a saved game's eleven lines: read back as written, bounded, unseen by the
// reader of the eleven lines, and forgotten (never a fault) when it is damaged.
#include "state/saved_history_text.hpp"

#include <gtest/gtest.h>

#include "state/saved_game_text.hpp"
#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_state;

// A state with `years` years recorded, each a little different, the last with an election.
GameState state_with_years(int years) {
  GameState s = new_game_state();
  for (int n = 0; n < years; ++n) {
    s.term = 1.0f + static_cast<float>(n / 5);
    s.year = 1.0f + static_cast<float>(n % 5);
    s.unemployment = 0.1f * static_cast<float>(n);
    s.history.latest_reckoning = {1.5f, 15, 3.25f, 7, 26, PopularityRule::tax_revolt, 3};
    note_year_figures(s, n % 2 == 0);
    note_news(s, news::rioting | news::social_reform);
  }
  note_seat_table(s, 310, 620);
  s.own_seats = 330;
  s.rival_1_seats = 200;
  s.winning_party = s.rival_party_1;
  note_election(s, ElectionResult::lost);
  return s;
}

TEST(SavedHistory, ReadsBackAsWritten) {
  const GameState s = state_with_years(7);
  const std::string file = saved_game_text(s) + saved_history_text(s.history);
  EXPECT_EQ(read_saved_history(file).years, s.history.years);
  EXPECT_EQ(read_saved_history(file).years.back().elections.back().winner, 1);
  EXPECT_EQ(read_saved_history(file).years.back().elections.back().table_declared_seats, 620);
}

// A history saved before the last table was kept reads with the table unknown (0 of 0).
TEST(SavedHistory, AnElectionWithoutItsTableReads) {
  const GameState s = state_with_years(1);
  const std::string file = saved_game_text(s) + "TORVANEX HISTORY 1\r\n" +
                           "Y 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\nE 330 200 0 0 1 1 0\r\n";
  const std::vector<YearRecord> years = read_saved_history(file).years;
  ASSERT_EQ(years.size(), 1u);
  ASSERT_EQ(years[0].elections.size(), 1u);
  EXPECT_EQ(years[0].elections[0].own_seats, 330);
  EXPECT_EQ(years[0].elections[0].table_own_seats, 0);
  EXPECT_EQ(years[0].elections[0].table_declared_seats, 0);
}

TEST(SavedHistory, KeepsTheLastYearsOnly) {
  const GameState s = state_with_years(100);
  const std::string text = saved_history_text(s.history);
  const std::vector<YearRecord> read = read_saved_history(saved_game_text(s) + text).years;
  ASSERT_EQ(read.size(), saved_history_years);
  EXPECT_EQ(read.back(), s.history.years.back());
  EXPECT_LT(saved_game_text(s).size() + text.size(), 16u * 1024u);
}

// Whoever reads the eleven lines reads the same game with the history after them or without.
TEST(SavedHistory, TheElevenLinesReadAsBefore) {
  const GameState s = state_with_years(3);
  GameState plain = new_game_state(9);
  GameState with_history = new_game_state(9);
  EXPECT_TRUE(read_saved_game_text(saved_game_text(s), plain).ok());
  EXPECT_TRUE(
      read_saved_game_text(saved_game_text(s) + saved_history_text(s.history), with_history).ok());
  EXPECT_EQ(saved_game_text(plain), saved_game_text(with_history));
}

TEST(SavedHistory, WhatIsNotAHistoryIsForgotten) {
  const GameState s = state_with_years(3);
  const std::string game = saved_game_text(s);
  const std::string history = saved_history_text(s.history);
  for (const std::string& file :
       {game, game + "TORVANEX HISTORY 2\r\n", game + "TORVANEX HISTORY 1\r\nY 1 2 3\r\n",
        game + history + "Y 1 1 1 nan 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n",
        game + "TORVANEX HISTORY 1\r\nE 1 2 3 4 0 0 0\r\n", game + history + "garbage\r\n",
        history}) {
    EXPECT_TRUE(read_saved_history(file).years.empty()) << file.substr(game.size());
  }
}

}  // namespace
}  // namespace torvanex
