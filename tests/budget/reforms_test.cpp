// The reform screen, the year's draw and the recognition of a social reform. A test chooses the
// draws: a digit d is put ahead as d / 10 + 0.05, the pick first, then the level.
#include "budget/reforms.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "support/chosen_draws.hpp"
#include "support/game_states.hpp"
#include "support/paused_screens.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::ChosenDraws;
using testing_support::draw_of_digit;
using testing_support::new_game_state;

// Fixture for one reform screen at a time. Inflation of 0.1 makes the threshold base grow from 100
// to 110 on an entry's first draw attempt, which the expected thresholds below rely on.
class ReformScreen : public testing::Test {
 protected:
  ReformScreen() {
    t.out().set_width(Output::wide_width);
    s.inflation = 0.1f;
  }
  // The first entry of the year with the keys given, ended by the space bar.
  void leave_after(const std::string& keys, std::initializer_list<float> draws) {
    // Draws and keys are both queued before the screen runs, since it takes them as it goes. Each
    // attempt needs a pick and a level, so the list holds pairs. The added space is the key that
    // leaves the screen.
    rng.put_ahead(draws);
    t.add_keys(keys + " ");
    run_reform_screen_first_entry(t.out(), s, rng);
  }
  // The amount's whole part on its row and the total by the layout's own rounding.
  std::string row_amount(int row) const { return t.screen().text(row, 58, 11); }

  GameState s = new_game_state();
  ChosenDraws rng{1};
  TestTerminal t;
};

TEST_F(ReformScreen, RowsShowTheWholePartAndTheTotalIsRounded) {
  // The first digit typed selects the reform and the rest is the amount: "1100.6" puts 100.6 on
  // reform 1. Its row cuts this to 100, the total rounds it to 101, and the stored total keeps the
  // fraction.
  leave_after("1100.6\r", {draw_of_digit(0), draw_of_digit(0)});
  EXPECT_EQ(row_amount(10), "     100 M.");
  EXPECT_EQ(row_amount(16), "     101 M.");
  EXPECT_EQ(s.reform_total, 100.6f);
}

TEST_F(ReformScreen, ANegativeAmountIsStoredAsItsSize) {
  leave_after("2-300\r", {draw_of_digit(0), draw_of_digit(0)});
  EXPECT_EQ(s.reform_homes, 300.0f);
  EXPECT_EQ(s.reform_total, 300.0f);
}

TEST_F(ReformScreen, TheTotalIsRecomputedAfterEveryEntry) {
  // The third entry replaces the 400 on reform 1 with 100, so the total is 100 + 250.5 = 350.5,
  // not 750.5. That half is exact in a float and must show as 351.
  leave_after("1400\r3250.5\r1100\r", {draw_of_digit(0), draw_of_digit(0)});
  EXPECT_EQ(s.reform_total, 350.5f);
  EXPECT_EQ(row_amount(16), "     351 M.");
}

TEST_F(ReformScreen, AmountsTooLargeToAddUpGiveTheLargestTotal) {
  // Each amount of 3e38 fits in a float, but their sum of 6e38 does not, and the total must stay
  // finite.
  leave_after("13e38\r23e38\r", {draw_of_digit(0), draw_of_digit(0)});
  EXPECT_EQ(s.reform_total, FLT_MAX);
}

TEST_F(ReformScreen, TheFirstEntryStartsFromNothingAndTheReEntryKeepsTheAmounts) {
  s.reform_health = 50.0f;
  s.reform_total = 50.0f;
  rng.put_ahead({draw_of_digit(0), draw_of_digit(0)});
  t.add_keys(" ");
  // The re-entry runs first because the first entry wipes the amounts. Both entries raise the pass
  // and event counts, so neither count is reset in between.
  run_reform_screen_re_entry(t.out(), s, rng);
  EXPECT_EQ(row_amount(10), "      50 M.");
  EXPECT_EQ(s.reform_pass_count, 1.0f);
  leave_after("", {draw_of_digit(0), draw_of_digit(0)});
  EXPECT_EQ(s.reform_health, 0.0f);
  EXPECT_EQ(row_amount(16), "       0 M.");
  EXPECT_EQ(s.reform_pass_count, 2.0f);
  EXPECT_EQ(s.reform_event_count, 2.0f);
}

// Every attempt grows the base, the rejected ones too: (9, 0) and (1, 9) are drawn again.
TEST_F(ReformScreen, EveryAttemptOfTheDrawGrowsTheBase) {
  leave_after("", {draw_of_digit(9), draw_of_digit(0), draw_of_digit(1), draw_of_digit(9),
                   draw_of_digit(2), draw_of_digit(3)});
  EXPECT_EQ(rng.draws_ahead(), 0u);
  EXPECT_EQ(s.reform_pick_or_weeks, 2.0f);
  EXPECT_EQ(s.yearly_draw, 3.0f);
  // The same float expression is repeated step by step, 100 to 110 to 121 to about 133.1, because
  // the comparison is exact and a closed formula could round differently.
  float base = 100.0f;
  for (int attempt = 0; attempt < 3; ++attempt) base = base * 0.1f + base;
  EXPECT_EQ(s.reform_threshold_base, base);
}

struct Bonus {
  int level;
  std::string keys;
  float popularity_before;
  float popularity_after;
};

class SpendingBonus : public ReformScreen, public testing::WithParamInterface<Bonus> {};

TEST_P(SpendingBonus, RewardsATotalAboveTheLevel) {
  const Bonus& c = GetParam();
  s.tax_popularity = c.popularity_before;
  // A pick of 0 recognises no reform, which leaves the bonus as the only effect under test.
  leave_after(c.keys, {draw_of_digit(0), draw_of_digit(c.level)});
  EXPECT_EQ(s.tax_popularity, c.popularity_after);
}

// At level 2 a total of 401 earns 10 points and 400 earns none. A popularity of 9 still gets the
// bonus and ends at 19, while 10 is already too high for it.
INSTANTIATE_TEST_SUITE_P(Cases, SpendingBonus,
                         testing::Values(Bonus{2, "4401\r", 0.0f, 10.0f},
                                         Bonus{2, "4400\r", 0.0f, 0.0f},
                                         Bonus{0, "5.5\r", 9.0f, 19.0f}, Bonus{0, "", 0.0f, 0.0f},
                                         Bonus{0, "51\r", 10.0f, 10.0f}));

// Threshold: level × base; the base has grown once, to 110, by the time it is compared.
struct Recognition {
  std::string keys;
  int pick;
  int level;
  bool recognised;
};

class RecognitionTest : public ReformScreen, public testing::WithParamInterface<Recognition> {};

TEST_P(RecognitionTest, NeedsMoreThanTheThresholdOnThePickedReform) {
  const Recognition& c = GetParam();
  // Must exist before the screen runs, so that the pause of an announcement is recorded.
  testing_support::PausedScreens paused(t);
  leave_after(c.keys, {draw_of_digit(c.pick), draw_of_digit(c.level)});
  EXPECT_EQ(s.social_reforms, c.recognised ? 1.0f : 0.0f);
  // The entry itself counts one event and a recognition adds a second.
  EXPECT_EQ(s.reform_event_count, c.recognised ? 2.0f : 1.0f);
  EXPECT_EQ(paused.counts.size(), c.recognised ? 1u : 0u);
}

// At level 2 the threshold is 2 × 110 = 220, so 220.01 passes and 220 does not. At level 0
// anything above zero is enough. Money on reform 5 does not help when the pick is 4.
INSTANTIATE_TEST_SUITE_P(Cases, RecognitionTest,
                         testing::Values(Recognition{"3.01\r", 3, 0, true},
                                         Recognition{"", 3, 0, false},
                                         Recognition{"1500\r2500\r3500\r", 0, 0, false},
                                         Recognition{"2220.01\r", 2, 2, true},
                                         Recognition{"2220\r", 2, 2, false},
                                         Recognition{"5999\r", 4, 1, false}));

TEST_F(ReformScreen, TheRecognitionIsAnnouncedUnderTheNewsBanner) {
  testing_support::PausedScreens paused(t);
  leave_after("2500\r", {draw_of_digit(2), draw_of_digit(0)});
  ASSERT_EQ(paused.counts, std::vector<int>{4000});
  const std::vector<std::string>& screen = paused.screens[0];
  EXPECT_EQ(screen[2].substr(65), "** NEWS **");
  EXPECT_EQ(screen[8], std::string(19, ' ') + " A SOCIAL REFORM HAS BEEN RECOGNIZED");
  EXPECT_EQ(t.screen().cursor_row(), 15);
  EXPECT_EQ(t.screen().bells(), 2);
  EXPECT_EQ(s.banner_text, " A SOCIAL REFORM HAS BEEN RECOGNIZED ");
}

TEST_F(ReformScreen, ThreeSocialReformsAreAllOfATerm) {
  s.social_reforms = 3.0f;
  const float base = s.reform_threshold_base;
  // 500 on the picked reform at level 0 would normally be recognised, but the three already held
  // block it. The spending bonus and the growth of the base still happen.
  leave_after("3500\r", {draw_of_digit(3), draw_of_digit(0)});
  EXPECT_EQ(s.social_reforms, 3.0f);
  EXPECT_EQ(s.reform_event_count, 1.0f);
  EXPECT_EQ(s.tax_popularity, 10.0f);
  EXPECT_GT(s.reform_threshold_base, base);
}

}  // namespace
}  // namespace torvanex
