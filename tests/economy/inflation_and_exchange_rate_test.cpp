// Stage 5 of the end-of-year model: inflation with its random rise, cap and deficit term, the
// accumulated balance, and the exchange rate with its cap and reset.
#include "economy/inflation_and_exchange_rate.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/chosen_draws.hpp"
#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::ChosenDraws;
using testing_support::new_game_state;
using testing_support::source_with_digits_ahead;

// A year that breaks even: income equals expenditure, and the money raised grew as much as
// inflation allows, so step 1 gives 0 before the random rise.
GameState balanced_year(float term) {
  GameState s = new_game_state();
  s.term = term;
  s.inflation = 0.0f;
  s.total_income = 100000.0f;
  s.benefits_cost = 0.0f;
  s.inflation_base = 100000.0f;
  s.core_expenditure = 100000.0f;
  s.reform_total = 0.0f;
  s.accumulated_balance = 0.0f;
  return s;
}

struct InflationCase {
  const char* name;
  float term, total_income;
  int d;
  float inflation;
};

class RandomRise : public testing::TestWithParam<InflationCase> {};

// The digit and the term add points; 6 % plus a point per term is the most they can reach.
TEST_P(RandomRise, AddsTheDigitAndTheTermUpToTheCap) {
  const InflationCase& c = GetParam();
  GameState s = balanced_year(c.term);
  s.total_income = c.total_income;
  s.core_expenditure = c.total_income;
  ChosenDraws rng = source_with_digits_ahead({c.d, 5});
  update_inflation_and_exchange_rate(s, rng);
  EXPECT_NEAR(s.inflation, c.inflation, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, RandomRise,
    testing::Values(InflationCase{"Term1Digit0", 1.0f, 100000.0f, 0, 0.01f},
                    InflationCase{"Term1Digit5", 1.0f, 100000.0f, 5, 0.06f},
                    InflationCase{"Term1Digit6IsCapped", 1.0f, 100000.0f, 6, 0.07f},
                    InflationCase{"Term1Digit9IsCapped", 1.0f, 100000.0f, 9, 0.07f},
                    InflationCase{"Term3Digit0", 3.0f, 100000.0f, 0, 0.03f},
                    InflationCase{"Term3Digit6IsCapped", 3.0f, 100000.0f, 6, 0.09f},
                    // Money growing by 3 % comes on top of the rise, within the cap.
                    InflationCase{"MonetaryGrowthAdds", 1.0f, 103000.0f, 0, 0.04f},
                    InflationCase{"MonetaryGrowthIsCapped", 1.0f, 150000.0f, 0, 0.07f},
                    // Money shrinking gives no deflation.
                    InflationCase{"MonetaryShrinkGivesZero", 1.0f, 50000.0f, 2, 0.03f}),
    [](const auto& info) { return info.param.name; });

TEST(Inflation, FirstRunOfANewGameStartsFromNoMonetaryGrowth) {
  GameState s = new_game_state();
  s.total_income = 145116.0f;
  s.benefits_cost = 473.0f;
  s.core_expenditure = 145116.0f;
  ChosenDraws rng = source_with_digits_ahead({3, 5});
  update_inflation_and_exchange_rate(s, rng);
  // (0.9 × 145116 + 473) / 132000 − 1 is below 0; the digit 3 then adds 4 points.
  EXPECT_NEAR(s.inflation, 0.04f, 1e-6f);
}

// An inflation base of 0 or less (only after negative taxes or benefits) counts as no growth.
TEST(Inflation, BaseOfZeroOrLessGivesNoMonetaryGrowth) {
  for (float base : {0.0f, -5000.0f}) {
    GameState s = balanced_year(1.0f);
    s.fault_policy = FaultPolicy::raise;
    s.inflation_base = base;
    ChosenDraws rng = source_with_digits_ahead({2, 5});
    update_inflation_and_exchange_rate(s, rng);
    EXPECT_NEAR(s.inflation, 0.03f, 1e-6f) << "base " << base;
  }
}

struct DeficitCase {
  const char* name;
  float balance_before, reform_total, core_expenditure, total_income;
  float balance_after, inflation;
};

class Deficit : public testing::TestWithParam<DeficitCase> {};

// Each 1000 million of accumulated deficit adds a point, after the cap and with none of its own.
TEST_P(Deficit, AddsAPointPerThousandMillionBeyondTheCap) {
  const DeficitCase& c = GetParam();
  GameState s = balanced_year(1.0f);
  s.accumulated_balance = c.balance_before;
  s.reform_total = c.reform_total;
  s.core_expenditure = c.core_expenditure;
  s.total_income = c.total_income;
  s.inflation_base = c.total_income;
  ChosenDraws rng = source_with_digits_ahead({9, 5});
  update_inflation_and_exchange_rate(s, rng);
  EXPECT_EQ(s.accumulated_balance, c.balance_after);
  EXPECT_NEAR(s.inflation, c.inflation, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, Deficit,
    testing::Values(
        DeficitCase{"Surplus", 1000.0f, 500.0f, 100000.0f, 101000.0f, 1500.0f, 0.07f},
        DeficitCase{"BreakEven", 0.0f, 0.0f, 100000.0f, 100000.0f, 0.0f, 0.07f},
        DeficitCase{"YearsDeficitIntoTheRed", 1000.0f, 1000.0f, 105000.0f, 100000.0f, -5000.0f,
                    0.12f},
        DeficitCase{"OldDeficitStays", -20000.0f, 0.0f, 100000.0f, 100000.0f, -20000.0f, 0.27f},
        DeficitCase{"SurplusPaysOffDebt", -3000.0f, 0.0f, 100000.0f, 104000.0f, 1000.0f, 0.07f}),
    [](const auto& info) { return info.param.name; });

struct ExchangeCase {
  const char* name;
  float exchange_rate, accumulated_balance;
  std::vector<int> digits;  // inflation digit, exchange digit, reset digits
  float new_rate;
};

class ExchangeRate : public testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeRate, FallsWithInflationRisesByTheDrawAndIsCappedOrReset) {
  const ExchangeCase& c = GetParam();
  GameState s = balanced_year(1.0f);
  s.exchange_rate = c.exchange_rate;
  s.accumulated_balance = c.accumulated_balance;
  ChosenDraws rng = source_with_digits_ahead(c.digits);
  update_inflation_and_exchange_rate(s, rng);
  EXPECT_FLOAT_EQ(s.exchange_rate, c.new_rate);
  EXPECT_EQ(rng.draws_made(), c.digits.size()) << "the stage draws exactly the listed digits";
}

INSTANTIATE_TEST_SUITE_P(
    Rates, ExchangeRate,
    testing::Values(
        // 1.35 − 1.35 × 0.05 + 0.03 + 0.1 = 1.4125, cut to 1.41.
        ExchangeCase{"CutToTwoDecimals", 1.35f, 0.0f, {4, 3}, 1.41f},
        ExchangeCase{"CappedAt1Point9", 2.5f, 0.0f, {1, 9}, 1.9f},
        // 0.4 − 0.004 + 0.01 + 0.1 = 0.506: exactly 0.50 stays.
        ExchangeCase{"HalfADollarStays", 0.4f, 0.0f, {0, 1}, 0.5f},
        // 0.496 is cut to 0.49 and reset; digits above 4 are drawn again.
        ExchangeCase{"ResetToHalfADollar", 0.4f, 0.0f, {0, 0, 0}, 0.5f},
        ExchangeCase{"ResetTo65Cents", 0.4f, 0.0f, {0, 0, 1}, 0.65f},
        ExchangeCase{"ResetTo95Cents", 0.4f, 0.0f, {0, 0, 9, 3}, 0.95f},
        ExchangeCase{"ResetTo1Point10", 0.4f, 0.0f, {0, 0, 4}, 1.1f},
        // A deficit of 100 000 million takes inflation past 1: at most 0.19 is left.
        ExchangeCase{"RunawayInflationForcesAReset", 1.9f, -100000.0f, {9, 9, 7, 2}, 0.8f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace torvanex
