// The result of an election: the majority rule, the order in which coalitions are tried, and
// the four screens with their keys and what they leave in the state.
#include "election/result.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/game_states.hpp"
#include "support/game_terminal.hpp"
#include "support/paused_screens.hpp"

namespace torvanex {
namespace {

using testing_support::GameTerminal;
using testing_support::new_game_state;
using testing_support::PausedScreens;

// The cursor where the count leaves it: the start of row 19, below the table.
void below_the_table(GameTerminal& t) {
  for (int row = 0; row < 19; ++row) t.out().new_line();
}

// A state after a count, with LABOUR against CONSERVATIVE, LIBERAL and SOCIAL DEMOCRAT.
GameState counted(float own, float rival_1, float rival_2, float rival_3) {
  GameState s = new_game_state();
  s.term = 1.0f;
  s.year = 5.0f;
  s.own_seats = own;
  s.rival_1_seats = rival_1;
  s.rival_2_seats = rival_2;
  s.rival_3_seats = rival_3;
  return s;
}

struct MajorityCase {
  const char* name;
  float own, rival_1, rival_2, rival_3;
  Verdict verdict;
  const char* winning_party;
  const char* coalition_partner;
};

void PrintTo(const MajorityCase& c, std::ostream* os) { *os << c.name; }

class Majority : public testing::TestWithParam<MajorityCase> {};

TEST_P(Majority, GoesToTheFirstThatPasses) {
  const MajorityCase& c = GetParam();
  GameState s = counted(c.own, c.rival_1, c.rival_2, c.rival_3);
  EXPECT_EQ(find_majority(s), c.verdict);
  EXPECT_EQ(s.winning_party, c.winning_party);
  EXPECT_EQ(s.coalition_partner, c.coalition_partner);
}

// At 650 or 651 seats a majority is 327, at 652 it is 328: half the seats plus one is not one.
INSTANTIATE_TEST_SUITE_P(
    Seats, Majority,
    testing::Values(MajorityCase{"OwnHalfPlusOneOf650", 326, 100, 100, 124, Verdict::hung, "", ""},
                    MajorityCase{"Own327Of650", 327, 100, 100, 123, Verdict::re_elected, "", ""},
                    MajorityCase{"Own326Of651", 326, 100, 100, 125, Verdict::hung, "", ""},
                    MajorityCase{"Own327Of651", 327, 100, 100, 124, Verdict::re_elected, "", ""},
                    MajorityCase{"Own327Of652", 327, 100, 100, 125, Verdict::hung, "", ""},
                    MajorityCase{"Own328Of652", 328, 100, 100, 124, Verdict::re_elected, "", ""},
                    MajorityCase{"ThirdRivalAlone", 100, 100, 123, 327, Verdict::rival_majority,
                                 " SOCIAL DEMOCRAT ", ""},
                    MajorityCase{"FirstRivalAlone", 100, 328, 100, 124, Verdict::rival_majority,
                                 " CONSERVATIVE ", ""},
                    MajorityCase{"ThirdWithSecondBeforeThirdWithFirst", 200, 91, 60, 300,
                                 Verdict::coalition, " SOCIAL DEMOCRAT ", " LIBERAL "},
                    MajorityCase{"ThirdWithFirstWhenSecondIsTooFew", 241, 100, 60, 250,
                                 Verdict::coalition, " SOCIAL DEMOCRAT ", " CONSERVATIVE "},
                    MajorityCase{"SecondWithFirst", 241, 200, 150, 60, Verdict::coalition,
                                 " LIBERAL ", " CONSERVATIVE "},
                    MajorityCase{"NeverWithThePlayersParty", 320, 51, 80, 200, Verdict::hung, "",
                                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The squares and "RESULT" over the panel's first row inside the frame, the banner on row 8,
// then the space bar; the new term starts at year 1 with the reforms and the order reset.
TEST(ReElected, StartsANewTermAfterTheBanner) {
  GameState s = counted(400, 50, 100, 101);
  s.social_reforms = 2.0f;
  s.tax_popularity = 3.0f;
  s.public_order = public_order_state::after_rioting;
  s.forced_election = forced_election_state::forced;
  s.popularity = 47.0f;
  GameTerminal t(" ");
  EXPECT_EQ(decide_result(t.out(), s), ElectionOutcome::re_elected);
  // The space bar's new line on the last row moves the screen up a row; the characters of the
  // row-8 position count toward the print position, so tab 10 lands on column 6.
  EXPECT_EQ(t.screen().trimmed(2),
            std::string(34, '\xFE') + "  RESULT  " + std::string(35, '\xFE'));
  EXPECT_TRUE(t.screen().reverse(2, 34));
  EXPECT_EQ(t.screen().trimmed(7),
            "       <<<<<<<<<<<<< ELECTED ELECTED ELECTED ELECTED >>>>>>>>>>>>>");
  EXPECT_EQ(s.term, 2.0f);
  EXPECT_EQ(s.year, 1.0f);
  EXPECT_EQ(s.social_reforms, 0.0f);
  EXPECT_EQ(s.tax_popularity, 0.0f);
  EXPECT_EQ(s.public_order, 2.0f);
  EXPECT_EQ(s.forced_election, 0.0f);
  EXPECT_EQ(s.popularity, 47.0f);
}

TEST(ReElected, AboveFourHundredSeatsIsALandslide) {
  GameState s = counted(401, 50, 100, 100);
  GameTerminal t(" ");
  decide_result(t.out(), s);
  EXPECT_EQ(t.screen().trimmed(7), "             ****<<LANDSLIDE VICTORY LANDSLIDE VICTORY>>****");
}

// Lost to one rival: a screen of its own with the final count; only "A", "a", "E" and "e" act.
class LostToOneRival : public testing::TestWithParam<const char*> {};

TEST_P(LostToOneRival, OffersAnotherGameOrTheHandOver) {
  GameState s = counted(200, 50, 30, 371);
  GameTerminal t(GetParam());
  const ElectionOutcome outcome = decide_result(t.out(), s);
  const char key = GetParam()[std::string(GetParam()).size() - 1];
  if (key == 'a' || key == 'A') {
    EXPECT_EQ(outcome, ElectionOutcome::play_again);
    EXPECT_EQ(t.screen().trimmed(9), std::string(34, ' ') + "  RESULT");
    EXPECT_EQ(t.screen().trimmed(13),
              "          30                  LABOUR                       200");
    EXPECT_EQ(t.screen().trimmed(18),
              "                                  Total seats declared.....651");
    EXPECT_EQ(t.screen().trimmed(19),
              "        You have lost the election the  SOCIAL DEMOCRAT  Party has won.");
    EXPECT_EQ(t.screen().trimmed(21),
              "       If you wish to play again press 'A'or press 'E' to end.");
  } else {
    EXPECT_EQ(outcome, ElectionOutcome::hand_over);
    EXPECT_EQ(t.screen().trimmed(13), "");  // cleared before the hand-over
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, LostToOneRival, testing::Values("xA", "a", "qE", "e"));

// Lost to a coalition: written under the night's table; "E" ends the program as it stands.
TEST(LostToACoalition, EndsWithoutClearingTheScreen) {
  GameState s = counted(241, 100, 60, 250);
  GameTerminal t("Xe");
  below_the_table(t);
  EXPECT_EQ(decide_result(t.out(), s), ElectionOutcome::end);
  EXPECT_EQ(t.screen().trimmed(19),
            " You have lost the election. The next Goverment will be formed by a coalition");
  EXPECT_EQ(t.screen().trimmed(20), " of the  SOCIAL DEMOCRAT  and  CONSERVATIVE  Parties.");
  EXPECT_EQ(t.screen().trimmed(21), "    If you wish to start a new game press 'A'");
  EXPECT_EQ(t.screen().trimmed(22), "    or press 'E' to end.");
  GameTerminal again("A");
  EXPECT_EQ(decide_result(again.out(), s), ElectionOutcome::play_again);
}

// The first hung result of a run costs nothing; the second and every later one a third of the
// popularity, with the message of a "third election".
TEST(NoGovernment, FromTheSecondOnCostsPopularity) {
  GameState s = counted(320, 51, 80, 200);
  s.popularity = 60.0f;
  GameTerminal t;
  PausedScreens paused(t);
  below_the_table(t);
  EXPECT_EQ(decide_result(t.out(), s), ElectionOutcome::further_election);
  ASSERT_EQ(paused.counts, std::vector<int>{4000});
  EXPECT_EQ(paused.screens[0][19], "                          No government can be formed");
  EXPECT_EQ(paused.screens[0][21], "                        THERE MUST BE A FURTHER ELECTION");
  EXPECT_EQ(s.popularity, 60.0f);
  EXPECT_EQ(t.screen().trimmed(8), "");

  t.add_keys(" ");
  EXPECT_EQ(decide_result(t.out(), s), ElectionOutcome::further_election);
  EXPECT_FLOAT_EQ(s.popularity, 39.6f);
  EXPECT_EQ(s.further_elections, 2.0f);
  // The space bar's new line on the last row moves the screen up a row.
  EXPECT_EQ(t.screen().trimmed(7), "           Due to this third election in such a short period");
  EXPECT_EQ(t.screen().trimmed(8),
            "              your popularity has been damaged and now stands at  39  %.");
}

}  // namespace
}  // namespace torvanex
