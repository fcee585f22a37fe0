// What the hall of fame keeps of a government that has ended: its years and terms, its seats at
// the last election won and the way it ended, as the game's state and history leave them.
#include "game/government_record.hpp"

#include <gtest/gtest.h>

#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_state;

// A government in `term`, `year`, whose history ends with elections of these results.
GameState government(float term, float year, std::initializer_list<ElectionResult> elections) {
  GameState s = new_game_state();
  s.player_name = "Ann";
  s.term = term;
  s.year = year;
  note_year_figures(s, true);
  float seats = 300.0f;
  for (ElectionResult result : elections) {
    s.own_seats = seats++;
    s.rival_1_seats = 340.0f;
    s.winning_party = s.rival_party_1;
    s.coalition_partner = s.rival_party_2;
    note_election(s, result);
  }
  return s;
}

TEST(GovernmentRecord, YearsTermsSeatsAndTheWayItEnded) {
  struct Case {
    const char* name;
    GameState s;
    GameEnd how;
    int years, terms, seats;
    const char* ended;
  };
  using R = ElectionResult;
  const Case cases[] = {
      {"voted out at the end of the second term", government(2, 5, {R::re_elected, R::lost}),
       GameEnd::lost_election, 10, 2, 300, "lost the election to CONSERVATIVE"},
      {"the terminal went at the lost result's keys", government(2, 5, {R::re_elected, R::lost}),
       GameEnd::left, 10, 2, 300, "lost the election to CONSERVATIVE"},
      {"a hung count, then the coalition", government(1, 5, {R::hung, R::coalition}),
       GameEnd::lost_election, 5, 1, 0,
       "lost the election to a coalition of CONSERVATIVE and LIBERAL"},
      {"the input gone in year 3", government(1, 3, {}), GameEnd::left, 2, 1, 0, "left office"},
      {"invalid data in a restored term", government(3, 1, {}), GameEnd::invalid_data, 10, 3, 0,
       "ended by invalid data"},
  };
  for (const Case& c : cases) {
    const auto entry = government_record(c.s, c.how, "2026-12-24 15:00");
    ASSERT_TRUE(entry) << c.name;
    EXPECT_EQ(entry->years, c.years) << c.name;
    EXPECT_EQ(entry->terms, c.terms) << c.name;
    EXPECT_EQ(entry->seats, c.seats) << c.name;
    EXPECT_EQ(entry->ended, c.ended) << c.name;
    EXPECT_EQ(entry->name, "Ann");
    EXPECT_EQ(entry->party, "LABOUR");
  }
}

// Retiring at the menu after a win: the new term was given but never begun.
TEST(GovernmentRecord, RetiringCountsTheTermsServed) {
  GameState s = government(1, 5, {ElectionResult::re_elected});
  s.term = 2.0f;
  s.year = 1.0f;
  const auto entry = government_record(s, GameEnd::retired, "2026-12-24 15:00");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->years, 5);
  EXPECT_EQ(entry->terms, 1);
  EXPECT_EQ(entry->ended, "retired");
}

TEST(GovernmentRecord, AGovernmentOfLessThanAYearIsNotKept) {
  EXPECT_FALSE(government_record(government(1, 1, {}), GameEnd::left, "2026-12-24 15:00"));
}

}  // namespace
}  // namespace torvanex
