// The benefits screen and the benefit help as the player sees them, and the values they leave.
#include "budget/benefits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_test.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_state;

const std::string help_offer = "    Enter PREFIX of BENEFIT  to change(1-3), or  H  for HELP.";
const std::string plain_prompt = "    Enter PREFIX of BENEFIT to change.";

class BenefitsScreen : public testing_support::ScreenTest {
 protected:
  // Runs the screen to its space bar, or until the keys run out.
  void run(const std::string& keys) {
    play(keys, [&] { run_benefits_screen(t.out(), s); });
  }
};

struct TypedBenefit {
  std::string keys;
  float GameState::*field;
  float stored;
  int row;
  std::string shown;
};

class TypedBenefits : public BenefitsScreen, public testing::WithParamInterface<TypedBenefit> {};

// The screen is drawn once more after the entry; the rows are read before the space bar.
TEST_P(TypedBenefits, AreStoredAsTypedAndShownOnTheirRow) {
  const TypedBenefit& c = GetParam();
  run(c.keys);
  EXPECT_TRUE(ended);
  EXPECT_EQ(s.*c.field, c.stored);
  EXPECT_EQ(t.screen().trimmed(c.row).substr(53), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedBenefits,
    testing::Values(TypedBenefit{"17.25\r", &GameState::child_allowance, 7.25f, 12, "  7.25"},
                    TypedBenefit{"30\r", &GameState::unemployment_benefit, 0.0f, 16, "  0.00"},
                    TypedBenefit{"3-4\r", &GameState::unemployment_benefit, -4.0f, 16, " -4.00"},
                    TypedBenefit{"21500\r", &GameState::old_age_pension, 1500.0f, 14, "%1500.00"}));

TEST_F(BenefitsScreen, LeavingAtOnceCountsOneDrawing) {
  run("40x\r ");
  EXPECT_FALSE(ended);
  EXPECT_EQ(s.benefit_screen_count, 1.0f);
  EXPECT_EQ(t.screen().trimmed(22), help_offer);
}

TEST_F(BenefitsScreen, TheCounterStandsAtThreeAfterTheHelp) {
  run("h   ");
  EXPECT_FALSE(ended);
  EXPECT_TRUE(showed("  COSTS OF BENEFITS  "));
  EXPECT_EQ(s.benefit_screen_count, 3.0f);
  EXPECT_EQ(t.screen().trimmed(22), plain_prompt);
}

// After a change the help key only clears the screen and draws it again.
TEST_F(BenefitsScreen, AChangeTakesTheOfferAway) {
  run("130\rH ");
  EXPECT_FALSE(showed("  COSTS OF BENEFITS  "));
  EXPECT_EQ(s.benefit_screen_count, 3.0f);
  EXPECT_EQ(t.screen().trimmed(22), plain_prompt);
}

TEST_F(BenefitsScreen, TheHelpShowsTheYearlyCostOfAPoundAWeek) {
  s.children = 10.0f;
  s.pensioners = 12.0f;
  s.unemployment = 2.3f;  // 119.6, rounded down
  run("H ");
  EXPECT_TRUE(ended);
  const ScreenModel& page = t.screen();
  EXPECT_EQ(page.trimmed(9),
            std::string(14, ' ') + "Child Allowance costs...................... #  520   M.");
  EXPECT_EQ(page.trimmed(11),
            std::string(14, ' ') + "Old Age Pension costs...................... #  624   M.");
  EXPECT_EQ(page.trimmed(13),
            std::string(14, ' ') + "Unemployment Benefits costs................ #  119   M.");
}

}  // namespace
}  // namespace torvanex
