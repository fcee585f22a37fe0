// The whole end-of-year model: the first run of a replayable new game, and the faults that
// data from a file can lead it into.
#include "economy/end_of_year_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model_test_support.hpp"
#include "state/faults.hpp"

namespace torvanex {
namespace {

// The random draws of a new game started with `--seed 1`, as the driver makes them: start-up
// seeds, fills the defaults twice, draws the wait limit and step of the load-or-new prompt;
// the new-game path re-seeds, and the party list draws its order (a 0 is drawn again); then
// the year cycle runs the model.
GameState first_year_of_seeded_game(std::uint32_t seed) {
  RandomSource rng(seed);
  GameState s;
  apply_new_game_defaults(s, rng);
  apply_new_game_defaults(s, rng);
  rng.uniform();
  rng.uniform();
  rng.seed(seed);
  while (std::floor(rng.uniform() * 5.0f) == 0.0f) {
  }
  run_end_of_year_model(s, rng);
  return s;
}

TEST(EndOfYearModel, FirstRunWithSeedOneGivesTheFiguresOfTheReferenceGame) {
  const GameState s = first_year_of_seeded_game(1);
  // The status panel.
  EXPECT_EQ(s.unemployment, 0.6f);
  EXPECT_EQ(s.inflation, 0.07f);
  EXPECT_EQ(s.exchange_rate, 1.44f);
  EXPECT_EQ(s.popularity, 35.0f);
  EXPECT_EQ(std::floor(s.accumulated_balance), 3843.0f);
  // The country profile.
  EXPECT_EQ(s.companies, 975.0f);
  EXPECT_EQ(s.vat_income, 13695.0f);
  EXPECT_EQ(s.paye_income, 67234.0f);
  EXPECT_EQ(s.company_tax_income, 55233.0f);
  EXPECT_EQ(s.excise_income, 8954.0f);
  EXPECT_EQ(s.total_income, 145116.0f);
  EXPECT_EQ(s.core_expenditure, 141273.0f);
}

// Starts year 2 of a game restored from a file, with the error handling in force or not.
GameState restored_year(bool error_handling_in_force) {
  GameState s = first_year_of_seeded_game(1);
  s.year = 2.0f;
  s.error_handling_in_force = error_handling_in_force;
  return s;
}

FaultKind fault_of_model_run(GameState& s) {
  RandomSource rng(4);
  try {
    run_end_of_year_model(s, rng);
  } catch (const GameFault& fault) {
    return fault.kind();
  }
  ADD_FAILURE() << "the run raised no fault";
  return FaultKind::other;
}

// Every figure the model writes.
// clang-format off
const std::vector<float GameState::*> model_figures = {
    &GameState::benefits_benchmark, &GameState::benefits_cost, &GameState::base_expenditure,
    &GameState::benefits_sum, &GameState::core_expenditure, &GameState::scotch_base_price,
    &GameState::petrol_base_price, &GameState::cigarettes_base_price, &GameState::vat_base,
    &GameState::alcohol_duty, &GameState::tobacco_duty, &GameState::petrol_duty,
    &GameState::vat_income, &GameState::excise_income, &GameState::companies,
    &GameState::unemployment, &GameState::profit_per_company, &GameState::average_income,
    &GameState::paye_income, &GameState::company_tax_income, &GameState::total_income,
    &GameState::inflation, &GameState::accumulated_balance, &GameState::exchange_rate,
    &GameState::tax_popularity, &GameState::last_tax_sum, &GameState::tax_revolt_divisor,
    &GameState::popularity};
// clang-format on

// A benchmark of 0 can only come from a file: the benefits component divides by it.
TEST(ModelFaults, BenchmarkOfZeroIsADivisionByZeroWhileTheHandlingIsInForce) {
  GameState s = restored_year(true);
  s.benefits_benchmark = 0.0f;
  EXPECT_EQ(fault_of_model_run(s), FaultKind::division_by_zero);
}

// Before the handling is installed the quotient is clamped and play goes on: the benefits
// count as kept up, exactly as with any benchmark below their sum.
TEST(ModelFaults, BenchmarkOfZeroBeforeTheHandlingCountsTheBenefitsAsKeptUp) {
  GameState zero = restored_year(false);
  zero.benefits_benchmark = 0.0f;
  GameState low = restored_year(false);
  low.benefits_benchmark = 1.0f;
  RandomSource rng_zero(4);
  RandomSource rng_low(4);
  run_end_of_year_model(zero, rng_zero);
  run_end_of_year_model(low, rng_low);
  EXPECT_EQ(zero.popularity, low.popularity);
  EXPECT_GE(zero.popularity, 15.0f);
}

struct OverflowCase {
  const char* name;
  float GameState::*field;
  float value;
};

class Overflow : public testing::TestWithParam<OverflowCase> {};

// Budget Day takes any number: a tax or benefit near the largest float overflows the sums.
TEST_P(Overflow, IsAFaultWhileTheHandlingIsInForce) {
  GameState s = restored_year(true);
  s.*GetParam().field = GetParam().value;
  EXPECT_EQ(fault_of_model_run(s), FaultKind::other);
}

TEST_P(Overflow, IsClampedBeforeTheHandlingSoPlayGoesOnWithFiniteFigures) {
  GameState s = restored_year(false);
  s.*GetParam().field = GetParam().value;
  RandomSource rng(4);
  for (int year = 2; year <= 5; ++year) {
    s.year = static_cast<float>(year);
    run_end_of_year_model(s, rng);
    for (float GameState::*figure : model_figures)
      ASSERT_TRUE(std::isfinite(s.*figure)) << "year " << year;
  }
}

INSTANTIATE_TEST_SUITE_P(
    TypedValues, Overflow,
    testing::Values(OverflowCase{"IncomeTax", &GameState::income_tax_rate, 3e38f},
                    OverflowCase{"CorporationTax", &GameState::corporation_tax_rate, 3e38f},
                    OverflowCase{"Vat", &GameState::vat_rate, 3e38f},
                    OverflowCase{"NegativeVat", &GameState::vat_rate, -3e38f},
                    OverflowCase{"ChildAllowance", &GameState::child_allowance, 3e38f},
                    OverflowCase{"UnemploymentBenefit", &GameState::unemployment_benefit, 3e38f},
                    OverflowCase{"Pension", &GameState::old_age_pension, 3e38f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace torvanex
