// The whole end-of-year model: the first run of a replayable new game, and the faults that
// data from a file can lead it into.
#include "economy/end_of_year_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "state/faults.hpp"
#include "state/saved_game_text.hpp"
#include "support/game_states.hpp"
#include "support/memory_save_directory.hpp"
#include "support/scripted_game.hpp"

namespace torvanex {
namespace {

struct ShownFigure {
  int row;
  const char* text;
};

// A new game played with `--seed 1` up to the country profile of its first year: the status
// panel and the profile show what the model's first run left.
TEST(EndOfYearModel, FirstRunWithSeedOneGivesTheFiguresOfTheReferenceGame) {
  TestTerminal t(testing_support::new_game_keys);
  testing_support::play_until_keys_run_out(t);
  const ScreenModel& screen = t.screen();
  for (const ShownFigure& figure : std::vector<ShownFigure>{
           // The status panel: unemployment, inflation, exchange rate, popularity, balance.
           {4, "Unemployment  .6  million(s)"},
           {4, "Inflation  7  %"},
           {5, "Exchange Rate ($/#)  1.44 "},
           {6, "Popularity Rating  35 "},
           {6, "Accumulated Balance  3843 "},
           // The country profile: companies, the four incomes, their total, the expenditure.
           {11, " 975,000 Companies"},
           {14, " 13695 M."},
           {15, " 67234 M."},
           {16, " 55233 M."},
           {17, " 8954 M."},
           {18, " 145116 M."},
           {19, " 141273 M."}})
    EXPECT_NE(screen.text(figure.row).find(figure.text), std::string::npos)
        << "row " << figure.row << ": " << screen.trimmed(figure.row);
}

// A game saved at the end of its first term, played from a key script with seed 1, then
// restored from its file: year 2 of it, with the error handling in force or not.
GameState restored_year(bool error_handling_in_force) {
  static const std::string saved = [] {
    auto saves = std::make_shared<MemorySaveDirectory>();
    TestTerminal t(testing_support::one_term_keys + "3GAME\r");
    run_game(t.out(), testing_support::game_options(1, "00:00:00", saves));
    return saves->files().at("GAME.TVX");
  }();
  GameState s = testing_support::new_game_state(1);
  EXPECT_TRUE(read_saved_game_text(saved, s).ok());
  s.year = 2.0f;
  s.fault_policy = error_handling_in_force ? FaultPolicy::raise : FaultPolicy::clamp;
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
