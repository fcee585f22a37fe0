// The election night: when a campaign comes first, the screen of the count, and a run of hung
// results that goes on without growing the stack or the memory.
#include "election/election_night.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "election/election.hpp"
#include "election/seat_count.hpp"
#include "support/chosen_draws.hpp"
#include "support/game_states.hpp"
#include "support/game_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::ChosenDraws;
using testing_support::GameTerminal;
using testing_support::new_game_state;

struct CampaignRuleCase {
  const char* name;
  float forced_election, weeks, inflation, unemployment, public_order, election_night_flag;
  bool due;
};

void PrintTo(const CampaignRuleCase& c, std::ostream* os) { *os << c.name; }

class CampaignRule : public testing::TestWithParam<CampaignRuleCase> {};

TEST_P(CampaignRule, FollowsTheRecord) {
  const CampaignRuleCase& c = GetParam();
  GameState s = new_game_state();
  s.forced_election = c.forced_election;
  s.reform_pick_or_weeks = c.weeks;
  s.inflation = c.inflation;
  s.unemployment = c.unemployment;
  s.public_order = c.public_order;
  s.election_night_flag = c.election_night_flag;
  EXPECT_EQ(campaign_is_due(s), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CampaignRule,
    testing::Values(CampaignRuleCase{"Calm", 0, 0, 0.05f, 1.0f, 2, 1, false},
                    CampaignRuleCase{"InflationAboveElevenPercent", 0, 0, 0.12f, 1.0f, 2, 1, true},
                    CampaignRuleCase{"InflationWithWeeksLeft", 0, 5, 0.12f, 1.0f, 2, 1, false},
                    CampaignRuleCase{"Unemployment", 0, 0, 0.05f, 1.5f, 2, 1, true},
                    CampaignRuleCase{"UnemploymentWithWeeksLeft", 0, 5, 0.05f, 1.5f, 2, 1, false},
                    CampaignRuleCase{"AfterRioting", 0, 5, 0.05f, 1.0f, 1, 1, true},
                    CampaignRuleCase{"ALoadedGameAsksForIt", 0, 5, 0.05f, 1.0f, 2, 3, true},
                    CampaignRuleCase{"NeverAfterTheBreakdown", 1, 0, 0.3f, 4.0f, 0, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A forced election: no campaign, straight to the count.
GameState forced_election_state() {
  GameState s = new_game_state();
  s.term = 1.0f;
  s.year = 3.0f;
  s.popularity = 40.0f;
  s.inflation = 0.05f;
  s.unemployment = 1.0f;
  s.exchange_rate = 1.4f;
  s.forced_election = forced_election_state::forced;
  s.public_order = public_order_state::broken_down;
  return s;
}

TEST(ElectionNight, CountsTheSeatsUnderTheHeadings) {
  GameState s = forced_election_state();
  ChosenDraws rng(300);
  GameTerminal t;
  run_election_night(t.out(), s, rng);
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(screen.trimmed(8), "      Term  1                  ELECTION NIGHT             Year  3");
  EXPECT_TRUE(screen.reverse(8, 30));
  EXPECT_EQ(screen.trimmed(10), "         PERCENT                     PARTY                 SEATS");
  EXPECT_EQ(screen.text(13, 30, 6), "LABOUR");
  EXPECT_EQ(screen.text(14, 30, 12), "CONSERVATIVE");
  EXPECT_EQ(screen.text(15, 30, 7), "LIBERAL");
  EXPECT_EQ(screen.text(16, 30, 15), "SOCIAL DEMOCRAT");
  EXPECT_EQ(screen.text(18, 34, 25), "Total seats declared.....");
  // The table shows the last refresh, at most four seats behind the count.
  float shown = 0.0f;
  for (int row = 13; row <= 16; ++row) shown += std::stof(screen.text(row, 59, 3));
  EXPECT_EQ(std::stof(screen.text(18, 59, 3)), shown);
  EXPECT_LE(seats_declared(s) - shown, 4.0f);
  EXPECT_GT(seats_declared(s), 650.0f);
  EXPECT_EQ(s.election_night_flag, 1.0f);
  EXPECT_EQ(screen.cursor_row(), 19);
}

// About 25 own seats from unemployment and the reforms' chance, and about ten seats for each
// rival: every rival draw of a cycle of sixty is a 7 (no seat) but one 0 (the leading rival)
// and one 9 (the trailing rival and the first). No one and no pair of rivals can pass half the
// seats, so every night ends hung, after a short count.
GameState always_hung_state() {
  GameState s = new_game_state();
  s.term = 1.0f;
  s.year = 5.0f;
  s.popularity = 0.0f;
  s.inflation = 0.2f;
  s.unemployment = 1.6f;
  s.social_reforms = 0.0f;
  s.exchange_rate = 0.85f;
  s.forced_election = forced_election_state::forced;
  return s;
}

void keep_the_cycle_ahead(ChosenDraws& rng) {
  while (rng.draws_ahead() < 1000) {
    rng.put_ahead({0.05f, 0.95f});
    for (int i = 0; i < 58; ++i) rng.put_ahead({0.75f});
  }
}

// A terminal that keeps nothing and answers every key with the space bar; each pause notes how
// deep the stack stands.
class LeanTerminal : public Terminal {
 public:
  void write(std::string_view) override {}
  int poll_key() override { return ' '; }
  int wait_key() override { return ' '; }
  void discard_waiting_key() override {}
  void pause(int) override {
    const char here = 0;
    const auto depth = reinterpret_cast<std::uintptr_t>(&here);
    deepest = std::min(deepest, depth);
    shallowest = std::max(shallowest, depth);
  }
  void pace_step() override {}
  void release() override {}

  std::uintptr_t deepest = UINTPTR_MAX;
  std::uintptr_t shallowest = 0;
};

TEST(FurtherElections, TenThousandInARowKeepTheStackAndMemoryLevel) {
  GameState s = always_hung_state();
  ChosenDraws rng;
  LeanTerminal terminal;
  Console con(terminal);
  con.set_width(Output::wide_width);
  std::size_t heap_after_warm_up = 0;
  for (int election = 1; election <= 10000; ++election) {
    keep_the_cycle_ahead(rng);
    ASSERT_EQ(run_election(con, s, rng), ElectionOutcome::further_election) << election;
    if (election == 100) heap_after_warm_up = mallinfo2().uordblks;
  }
  EXPECT_EQ(s.further_elections, 10000.0f);
  EXPECT_EQ(terminal.deepest, terminal.shallowest);
  EXPECT_LE(mallinfo2().uordblks, heap_after_warm_up + 4096);
}

}  // namespace
}  // namespace torvanex
