// Stages 1 and 2 of the end-of-year model: benefits and government spending, excise duties
// and VAT.
#include "economy/public_spending_and_duties.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_state;

// Stages 1 and 2 as the model runs them; neither draws.
void run_spending_and_duties(GameState& s) {
  // The source only fills the parameter both stages take; as no draw is made, its seed has no
  // bearing on the results.
  RandomSource rng;
  update_public_spending(s, rng);
  update_duties_and_vat(s, rng);
}

TEST(PublicSpendingAndDuties, FirstRunOfANewGameGivesTheOpeningFigures) {
  GameState s = new_game_state();
  RandomSource rng(3);
  // A twin of rng with the same seed, which the stages never see. If either stage took a draw, rng
  // would be one step ahead and the next numbers of the two would differ.
  RandomSource untouched(3);
  update_public_spending(s, rng);
  update_duties_and_vat(s, rng);
  EXPECT_EQ(rng.uniform(), untouched.uniform()) << "stages 1 and 2 draw nothing";

  EXPECT_FLOAT_EQ(s.benefits_benchmark, 77.0f);
  EXPECT_EQ(s.benefits_cost, 473.0f);  // 10 × 6.5 + 12 × 34, nothing for the unemployed
  EXPECT_EQ(s.base_expenditure, 140800.0f);
  // Base expenditure plus the cost of benefits: 140800 + 473.
  EXPECT_EQ(s.core_expenditure, 141273.0f);
  // The plain sum of the three rates, 6.5 + 34 + 28. Unemployment benefit counts here even while
  // nobody is out of work and it costs nothing.
  EXPECT_FLOAT_EQ(s.benefits_sum, 68.5f);
  EXPECT_FLOAT_EQ(s.scotch_base_price, 3.3f);
  EXPECT_FLOAT_EQ(s.petrol_base_price, 0.77f);
  EXPECT_FLOAT_EQ(s.cigarettes_base_price, 0.55f);
  // The duty of 4 is above the base price of 3.3, so the price sets the income: 300 × 3.3 = 990.
  // Tobacco gives 6010 × 0.55 and petrol 6050 × 0.77 in the same way.
  EXPECT_FLOAT_EQ(s.alcohol_duty, 990.0f);
  EXPECT_FLOAT_EQ(s.tobacco_duty, 3305.5f);
  EXPECT_FLOAT_EQ(s.petrol_duty, 4658.5f);
  // The three duties together: 990 + 3305.5 + 4658.5.
  EXPECT_EQ(s.excise_income, 8954.0f);
  EXPECT_FLOAT_EQ(s.vat_base, 91300.0f);
  // 15 % of the VAT base: 91300 × 0.15.
  EXPECT_EQ(s.vat_income, 13695.0f);
}

// The first four figures are put into a new game, the last two are expected after the run.
// Unemployment is in millions.
struct BenefitsCase {
  const char* name;
  float child_allowance, old_age_pension, unemployment_benefit, unemployment;
  float benefits_cost, benefits_sum;
};

class BenefitsCost : public testing::TestWithParam<BenefitsCase> {};

// Only unemployment benefit is paid over 52 weeks; the benefits are never corrected, only
// their sum is kept positive.
TEST_P(BenefitsCost, CountsEachBenefitOnceExceptUnemploymentBenefit) {
  const BenefitsCase& c = GetParam();
  GameState s = new_game_state();
  s.child_allowance = c.child_allowance;
  s.old_age_pension = c.old_age_pension;
  s.unemployment_benefit = c.unemployment_benefit;
  s.unemployment = c.unemployment;
  run_spending_and_duties(s);
  EXPECT_EQ(s.benefits_cost, c.benefits_cost);
  EXPECT_FLOAT_EQ(s.benefits_sum, c.benefits_sum);
  // 140800 is the new game's base expenditure, which none of these cases changes, so only the
  // benefits move the total.
  EXPECT_EQ(s.core_expenditure, 140800.0f + c.benefits_cost);
  EXPECT_EQ(s.child_allowance, c.child_allowance);
}

// With 2 million out of work, the benefit of 29 adds 29 × 2 × 52 = 3016 to the usual 473, which
// makes 3489. A child allowance of -10 lowers the cost by 100, while the sum of the rates stops at
// 0.001.
INSTANTIATE_TEST_SUITE_P(
    Benefits, BenefitsCost,
    testing::Values(
        BenefitsCase{"NewGame", 6.5f, 34.0f, 28.0f, 0.0f, 473.0f, 68.5f},
        BenefitsCase{"PoundMoreChildAllowance", 7.5f, 34.0f, 28.0f, 0.0f, 483.0f, 69.5f},
        BenefitsCase{"PoundMoreUnemploymentBenefit", 6.5f, 34.0f, 29.0f, 2.0f, 3489.0f, 69.5f},
        BenefitsCase{"AllBenefitsAbolished", 0.0f, 0.0f, 0.0f, 1.5f, 0.0f, 0.001f},
        BenefitsCase{"NegativeChildAllowance", -10.0f, 0.0f, 0.0f, 0.0f, -100.0f, 0.001f}),
    [](const auto& info) { return info.param.name; });

struct VatCase {
  const char* name;
  float vat_base, vat_rate, vat_income;
};

class Vat : public testing::TestWithParam<VatCase> {};

TEST_P(Vat, RatesAbove19PercentBringInNoMoreThan19Percent) {
  const VatCase& c = GetParam();
  GameState s = new_game_state();
  // Without inflation the VAT base stays at the case's figure, so the income follows directly from
  // base and rate.
  s.inflation = 0.0f;
  s.vat_base = c.vat_base;
  s.vat_rate = c.vat_rate;
  run_spending_and_duties(s);
  EXPECT_FLOAT_EQ(s.vat_income, c.vat_income);
  EXPECT_EQ(s.vat_rate, c.vat_rate) << "the floor on the rate comes in a later stage";
}

// Above 19 % the income is scaled by 0.19 / rate: at 25 %, 25000 × 0.19 / 0.25 = 19000. A negative
// rate is not held at 0 here and gives a negative income.
INSTANTIATE_TEST_SUITE_P(
    Rates, Vat,
    testing::Values(VatCase{"Fifteen", 100000.0f, 0.15f, 15000.0f},
                    VatCase{"NineteenIsNotScaled", 100000.0f, 0.19f, 19000.0f},
                    VatCase{"TwentyFive", 100000.0f, 0.25f, 19000.0f},
                    VatCase{"Forty", 100000.0f, 0.4f, 19000.0f},
                    // floor(303) × 0.19 / 0.3: the scaled income is not rounded again.
                    VatCase{"ScaledIncomeKeepsItsFraction", 1010.0f, 0.3f, 191.9f},
                    VatCase{"NegativeRate", 100000.0f, -0.1f, -10000.0f}),
    [](const auto& info) { return info.param.name; });

// The pointers to members pick which tax to set and which duty to read, so one test body serves
// all three goods.
struct DutyCase {
  const char* name;
  float GameState::*tax;
  float value;
  float GameState::*duty;
  float income;
};

class DutyIncome : public testing::TestWithParam<DutyCase> {};

// Each duty brings in its ceiling times the smaller of the base price and the duty.
TEST_P(DutyIncome, StopsGrowingOnceTheDutyPassesTheBasePrice) {
  const DutyCase& c = GetParam();
  GameState s = new_game_state();
  // The dot binds tighter than .*, so this reads c.tax first and then applies it to s.
  s.*c.tax = c.value;
  run_spending_and_duties(s);
  EXPECT_FLOAT_EQ(s.*c.duty, c.income);
}

// The ceilings are 300, 6010 and 6050, the base prices 3.3, 0.55 and 0.77. Spirits at 2 stay below
// their price and give 300 × 2 = 600; at 4 and at 5 both give 300 × 3.3 = 990.
INSTANTIATE_TEST_SUITE_P(Duties, DutyIncome,
                         testing::Values(DutyCase{"SpiritsAtFour", &GameState::alcohol_tax, 4.0f,
                                                  &GameState::alcohol_duty, 990.0f},
                                         DutyCase{"SpiritsAtFive", &GameState::alcohol_tax, 5.0f,
                                                  &GameState::alcohol_duty, 990.0f},
                                         DutyCase{"SpiritsBelowPrice", &GameState::alcohol_tax,
                                                  2.0f, &GameState::alcohol_duty, 600.0f},
                                         DutyCase{"CigarettesAbovePrice", &GameState::tobacco_tax,
                                                  1.2f, &GameState::tobacco_duty, 3305.5f},
                                         DutyCase{"CigarettesBelowPrice", &GameState::tobacco_tax,
                                                  0.5f, &GameState::tobacco_duty, 3005.0f},
                                         DutyCase{"PetrolAbovePrice", &GameState::petroleum_tax,
                                                  3.0f, &GameState::petrol_duty, 4658.5f}),
                         [](const auto& info) { return info.param.name; });

TEST(PublicSpendingAndDuties, DutiesOfZeroOrLessAreRaisedToATenthOfAPenny) {
  GameState s = new_game_state();
  s.alcohol_tax = 0.0f;
  s.tobacco_tax = -1.0f;
  // A positive duty, to show that the correction leaves such values alone.
  s.petroleum_tax = 0.8f;
  run_spending_and_duties(s);
  EXPECT_EQ(s.alcohol_tax, 0.001f);
  EXPECT_EQ(s.tobacco_tax, 0.001f);
  EXPECT_EQ(s.petroleum_tax, 0.8f);
}

TEST(PublicSpendingAndDuties, DutiesAddingUpToLessThanAPennyBringInNothing) {
  GameState s = new_game_state();
  // Together 0.009, just under the penny, yet each is above the 0.001 minimum. So the raising of
  // low duties plays no part, and the zero income comes from the sum alone.
  s.alcohol_tax = s.tobacco_tax = s.petroleum_tax = 0.003f;
  run_spending_and_duties(s);
  EXPECT_EQ(s.excise_income, 0.0f);
  EXPECT_FLOAT_EQ(s.alcohol_duty, 300.0f * 0.003f);  // the duty fields keep their products
  EXPECT_FLOAT_EQ(s.tobacco_duty, 6010.0f * 0.003f);
  EXPECT_FLOAT_EQ(s.petrol_duty, 6050.0f * 0.003f);
}

TEST(PublicSpendingAndDuties, SalesCeilingsWidenWithTheTerm) {
  GameState s = new_game_state();
  s.term = 3.0f;
  // A duty of 0.1 is below all three base prices, so each income is ceiling × 0.1 and shows the
  // ceiling directly. In term 3 the new game's 300, 6010 and 6050 have become 310, 6030 and 6150.
  s.alcohol_tax = s.tobacco_tax = s.petroleum_tax = 0.1f;  // every volume at its ceiling
  run_spending_and_duties(s);
  EXPECT_FLOAT_EQ(s.alcohol_duty, 310.0f * 0.1f);
  EXPECT_FLOAT_EQ(s.tobacco_duty, 6030.0f * 0.1f);
  EXPECT_FLOAT_EQ(s.petrol_duty, 6150.0f * 0.1f);
}

}  // namespace
}  // namespace torvanex
