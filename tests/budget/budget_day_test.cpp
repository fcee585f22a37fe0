// The budget sequence: the three screens, the review and its one second pass, and the counters
// that are 0 again at the end.
#include "budget/budget_day.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/chosen_draws.hpp"
#include "support/screen_test.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::draw_of_digit;
using testing_support::new_game_state;

class BudgetDay : public testing_support::ScreenTest {
 protected:
  // Runs the sequence to its end, or until the keys run out.
  void run(const std::string& keys) {
    play(keys, [&] { run_budget_day(t.out(), s, rng); });
  }
  size_t count(const std::string& text) const {
    size_t n = 0;
    for (size_t at = t.bytes().find(text); at != std::string::npos;
         at = t.bytes().find(text, at + 1))
      ++n;
    return n;
  }
  void expect_counters_reset() const {
    EXPECT_EQ(s.tax_screen_count, 0.0f);
    EXPECT_EQ(s.benefit_screen_count, 0.0f);
    EXPECT_EQ(s.reform_pass_count, 0.0f);
    EXPECT_EQ(s.reform_event_count, 0.0f);
  }
};

TEST_F(BudgetDay, TheReviewShowsTheYearsValues) {
  s.year = 2.0f;
  s.term = 1.0f;
  rng.put_ahead({draw_of_digit(0), draw_of_digit(0)});
  run("125.5\r 17.25\r 199.9\r ");
  EXPECT_TRUE(ended);
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(screen.trimmed(3), std::string(23, ' ') + " PROPOSED CHANGES FOR YEAR  2 , TERM  1 .");
  EXPECT_EQ(screen.trimmed(6).substr(14, 24), "Income tax........ 25.5 ");
  EXPECT_EQ(screen.trimmed(11).substr(14, 24), "Child Allowance..#  7.25");
  EXPECT_EQ(screen.trimmed(15).substr(54), "      99 M.");
  EXPECT_EQ(screen.trimmed(21).substr(4, 20), "Do you wish to alter");
}

TEST_F(BudgetDay, NoOrAnyOtherKeyAtTheReview) {
  rng.put_ahead({draw_of_digit(0), draw_of_digit(0)});
  run("   x\rn");
  EXPECT_FALSE(ended);
  EXPECT_EQ(count("PROPOSED CHANGES"), 1u);
  expect_counters_reset();
}

TEST_F(BudgetDay, ARecognitionOnTheFirstPassSkipsTheReview) {
  rng.put_ahead({draw_of_digit(3), draw_of_digit(0)});
  run("  3100\r ");
  EXPECT_FALSE(ended);
  EXPECT_EQ(s.social_reforms, 1.0f);
  EXPECT_EQ(count("PROPOSED CHANGES"), 0u);
  expect_counters_reset();
}

// The second pass offers no help, keeps the reform amounts and ends without a review.
TEST_F(BudgetDay, TheSecondPassKeepsTheAmountsAndOffersNoHelp) {
  rng.put_ahead({draw_of_digit(0), draw_of_digit(0)});
  run("  1400\r YH h ");
  EXPECT_TRUE(ended);                 // at the reform screen of the second pass
  EXPECT_EQ(count(" for HELP"), 2u);  // the offers of the first pass
  EXPECT_EQ(count("   HELP   "), 0u);
  EXPECT_EQ(count("COSTS OF BENEFITS"), 0u);
  EXPECT_EQ(t.screen().text(10, 58, 11), "     400 M.");
  EXPECT_EQ(t.screen().text(16, 58, 11), "     400 M.");
  EXPECT_EQ(s.reform_pass_count, 2.0f);
}

TEST_F(BudgetDay, TheSecondPassMakesAFreshDrawAndNoSecondReview) {
  rng.put_ahead({draw_of_digit(0), draw_of_digit(0), draw_of_digit(1), draw_of_digit(0)});
  run("  1400\r Y   ");
  EXPECT_FALSE(ended);
  EXPECT_EQ(rng.draws_ahead(), 0u);
  EXPECT_EQ(s.reform_pick_or_weeks, 1.0f);
  EXPECT_EQ(s.social_reforms, 1.0f);
  EXPECT_EQ(count("PROPOSED CHANGES"), 1u);
  EXPECT_EQ(s.reform_health, 400.0f);
  expect_counters_reset();
}

}  // namespace
}  // namespace torvanex
