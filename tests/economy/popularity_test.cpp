// Stage 6 of the end-of-year model: the popularity rating from its four components, and the
// rules that override them.
#include "economy/popularity.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/chosen_draws.hpp"
#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::ChosenDraws;
using testing_support::new_game_state;
using testing_support::source_with_digits_ahead;

// Year 2 of a game whose figures earn 15 points each for benefits, inflation (5 %) and
// unemployment (1 million), with the taxes unchanged since the last run: a rating of 45.
GameState settled_year() {
  GameState s = new_game_state();
  s.year = 2.0f;
  s.benefits_sum = 80.0f;
  s.benefits_benchmark = 77.0f;
  s.inflation = 0.05f;
  s.unemployment = 1.0f;
  return s;
}

// A year whose figures earn nothing: benefits behind, 30 % inflation, 3 million unemployed.
GameState hopeless_year() {
  GameState s = settled_year();
  s.benefits_sum = 76.0f;
  s.inflation = 0.3f;
  s.unemployment = 3.0f;
  return s;
}

float rating_after_run(GameState& s, DrawSource& rng) {
  update_popularity(s, rng);
  return s.popularity;
}

// The rating after a run with the draws of seed 5.
float rating_after_run(GameState& s) {
  RandomSource rng(5);
  return rating_after_run(s, rng);
}

struct ComponentCase {
  const char* name;
  float benefits_sum, benefits_benchmark, inflation, unemployment;
  float popularity;
};

class Components : public testing::TestWithParam<ComponentCase> {};

TEST_P(Components, AddUpToTheRating) {
  const ComponentCase& c = GetParam();
  GameState s = settled_year();
  s.benefits_sum = c.benefits_sum;
  s.benefits_benchmark = c.benefits_benchmark;
  s.inflation = c.inflation;
  s.unemployment = c.unemployment;
  s.tax_popularity = 10.0f;
  EXPECT_EQ(rating_after_run(s), c.popularity);
  EXPECT_EQ(s.tax_popularity, 0.0f) << "unchanged taxes";
}

INSTANTIATE_TEST_SUITE_P(
    Figures, Components,
    testing::Values(
        ComponentCase{"Settled", 80.0f, 77.0f, 0.05f, 1.0f, 45.0f},
        ComponentCase{"BenefitsKeptUpExactly", 77.0f, 77.0f, 0.05f, 1.0f, 45.0f},
        ComponentCase{"BenefitsBehind", 76.0f, 77.0f, 0.05f, 1.0f, 30.0f},
        ComponentCase{"BenefitsFarAheadStillFifteen", 1000.0f, 77.0f, 0.05f, 1.0f, 45.0f},
        ComponentCase{"InflationAt20Percent", 80.0f, 77.0f, 0.2f, 1.0f, 30.0f},
        ComponentCase{"InflationAt50PercentNotNegative", 80.0f, 77.0f, 0.5f, 1.0f, 30.0f},
        ComponentCase{"TwoAndAHalfMillionOutOfWork", 80.0f, 77.0f, 0.05f, 2.5f, 30.0f},
        ComponentCase{"FiveMillionNotNegative", 80.0f, 77.0f, 0.05f, 5.0f, 30.0f},
        ComponentCase{"NoInflationFullEmployment", 80.0f, 77.0f, 0.0f, 0.0f, 60.0f}),
    [](const auto& info) { return info.param.name; });

struct TaxChangeCase {
  const char* name;
  float last_tax_sum;  // the taxes are the new-game ones, which add up to 6.35
  float tax_popularity, popularity;
  size_t draws;  // how many of the two draws put ahead the verdict takes
};

class TaxChanges : public testing::TestWithParam<TaxChangeCase> {};

// Each test on the ratio overrides the one before; the draws (0.5, then 0.75) are not rounded.
TEST_P(TaxChanges, SetTheTaxComponentFromTheRatioToLastYearsSum) {
  const TaxChangeCase& c = GetParam();
  GameState s = settled_year();
  s.last_tax_sum = c.last_tax_sum;
  s.tax_popularity = 10.0f;  // last year's, with a reform bonus
  ChosenDraws rng;
  rng.put_ahead({0.5f, 0.75f});
  update_popularity(s, rng);
  EXPECT_EQ(s.tax_popularity, c.tax_popularity);
  EXPECT_EQ(s.popularity, c.popularity);
  EXPECT_FLOAT_EQ(s.last_tax_sum, 6.35f);
  EXPECT_EQ(rng.draws_ahead(), 2 - c.draws) << "draws made";
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, TaxChanges,
    testing::Values(TaxChangeCase{"CutToNinetyPercent", 6.35f / 0.9f, 7.5f, 52.0f, 1},
                    TaxChangeCase{"CutToEightyPercent", 6.35f / 0.8f, 15.5f, 60.0f, 2},
                    TaxChangeCase{"RaisedByFivePercentKeepsLastYears", 6.35f / 1.05f, 10.0f, 55.0f,
                                  0},
                    TaxChangeCase{"RaisedByTwentyPercent", 6.35f / 1.2f, -12.5f, 32.0f, 1},
                    TaxChangeCase{"RaisedByThirtyPercent", 6.35f / 1.3f, -17.5f, 27.0f, 2},
                    // A last sum of 0 or less is raised to 0.0001 first.
                    TaxChangeCase{"LastSumOfZero", 0.0f, -17.5f, 27.0f, 2},
                    TaxChangeCase{"LastSumNegative", -2.0f, -17.5f, 27.0f, 2}),
    [](const auto& info) { return info.param.name; });

TEST(TaxChanges, UnchangedTaxesCompareExactlyEqualWithTheNewGameSum) {
  GameState s = settled_year();
  s.tax_popularity = 10.0f;
  ChosenDraws rng;
  rng.put_ahead({0.5f});
  update_popularity(s, rng);
  EXPECT_EQ(s.tax_popularity, 0.0f);
  EXPECT_EQ(s.popularity, 45.0f);
  EXPECT_EQ(rng.draws_ahead(), 1u) << "no draw for unchanged taxes";
}

TEST(TaxChanges, RaisingSpiritsDutyByAPoundCostsTenToFifteenPoints) {
  GameState s = settled_year();
  s.alcohol_tax = 5.0f;
  ChosenDraws rng(8);
  update_popularity(s, rng);
  EXPECT_LE(s.tax_popularity, -10.0f);
  EXPECT_GT(s.tax_popularity, -15.0f);
  EXPECT_FLOAT_EQ(s.last_tax_sum, 7.35f);
}

TEST(Popularity, IsCappedAt85) {
  GameState s = settled_year();
  s.inflation = 0.0f;
  s.unemployment = 0.0f;
  s.last_tax_sum = 6.35f / 1.05f;  // the band that keeps last year's verdict
  s.tax_popularity = 30.0f;
  EXPECT_EQ(rating_after_run(s), 85.0f);
}

struct OpeningCase {
  float draw, popularity;
};

class OpeningRating : public testing::TestWithParam<OpeningCase> {};

// The run at the start of a new game gives 35 to 38 whatever the figures are.
TEST_P(OpeningRating, IsThirtyFivePlusADrawWhateverTheFigures) {
  for (GameState s : {settled_year(), hopeless_year()}) {
    s.year = 1.0f;
    ChosenDraws rng;
    rng.put_ahead({GetParam().draw});
    EXPECT_EQ(rating_after_run(s, rng), GetParam().popularity) << "draw " << GetParam().draw;
  }
}

// The lowest and highest draws of each whole point.
INSTANTIATE_TEST_SUITE_P(Draws, OpeningRating,
                         testing::Values(OpeningCase{0.0f, 35.0f}, OpeningCase{0.3f, 35.0f},
                                         OpeningCase{0.31f, 36.0f}, OpeningCase{0.6f, 36.0f},
                                         OpeningCase{0.61f, 37.0f}, OpeningCase{0.9f, 37.0f},
                                         OpeningCase{0.91f, 38.0f}, OpeningCase{0.999f, 38.0f}));

struct RevoltCase {
  float term;
  std::vector<float> ratings, divisors;
};

class IncomeTaxRevolt : public testing::TestWithParam<RevoltCase> {};

// An income tax of 38 % breaches a tolerance of 37 % once; the divisor then counts down one a
// year, dividing the rating while it is above 1, and goes on below 0.
TEST_P(IncomeTaxRevolt, DividesTheRatingByACountdownFromTermPlusOne) {
  const RevoltCase& c = GetParam();
  GameState s = settled_year();
  s.term = c.term;
  s.income_tax_rate = 0.38f;
  s.yearly_draw = 4.0f;
  rating_after_run(s);  // the year the rate was set, within a tolerance of 39 %
  s.tax_revolt_divisor = 0.0f;
  for (size_t year = 0; year < c.ratings.size(); ++year) {
    s.yearly_draw = year == 0 ? 2.0f : 4.0f;
    EXPECT_EQ(rating_after_run(s), c.ratings[year]) << "year " << year;
    EXPECT_EQ(s.tax_revolt_divisor, c.divisors[year]) << "year " << year;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terms, IncomeTaxRevolt,
    testing::Values(RevoltCase{1.0f, {22.0f, 45.0f, 45.0f}, {1.0f, 0.0f, -1.0f}},
                    RevoltCase{2.0f, {15.0f, 22.0f, 45.0f}, {2.0f, 1.0f, 0.0f}},
                    RevoltCase{3.0f, {11.0f, 15.0f, 22.0f, 45.0f}, {3.0f, 2.0f, 1.0f, 0.0f}}));

TEST(IncomeTaxRevolt, ABreachEachYearDividesByTermPlusOneEachYear) {
  GameState s = settled_year();
  s.term = 2.0f;
  s.income_tax_rate = 0.45f;
  s.yearly_draw = 2.0f;
  rating_after_run(s);
  for (int year = 0; year < 3; ++year) EXPECT_EQ(rating_after_run(s), 15.0f) << "year " << year;
}

struct PensionCase {
  const char* name;
  float year, benefits_benchmark;
  std::vector<int> digits;
  float popularity;
};

class PensionCollapse : public testing::TestWithParam<PensionCase> {};

// A pension below a third of the benchmark leaves 4 to 13 points, whatever came before.
TEST_P(PensionCollapse, LeavesFourPlusADigit) {
  const PensionCase& c = GetParam();
  GameState s = settled_year();
  s.year = c.year;
  s.benefits_benchmark = c.benefits_benchmark;
  s.benefits_sum = 200.0f;
  s.old_age_pension = 34.0f;
  ChosenDraws rng = source_with_digits_ahead(c.digits);
  EXPECT_EQ(rating_after_run(s, rng), c.popularity);
}

INSTANTIATE_TEST_SUITE_P(
    Benchmarks, PensionCollapse,
    testing::Values(PensionCase{"LowestDigit", 2.0f, 105.0f, {0}, 4.0f},
                    PensionCase{"HighestDigit", 2.0f, 105.0f, {9}, 13.0f},
                    PensionCase{"AfterTheOpeningRating", 1.0f, 105.0f, {9, 3}, 7.0f},
                    PensionCase{"PensionAtAThirdStands", 2.0f, 102.0f, {0}, 45.0f}),
    [](const auto& info) { return info.param.name; });

struct FloorCase {
  const char* name;
  float tax_ratio;  // this year's tax sum over last year's, before the income tax is set
  float tax_popularity, term, income_tax_rate;
};

class FloorOfFive : public testing::TestWithParam<FloorCase> {};

TEST_P(FloorOfFive, ReplacesARatingOfZeroOrLess) {
  const FloorCase& c = GetParam();
  GameState s = hopeless_year();
  s.last_tax_sum = s.last_tax_sum / c.tax_ratio;
  s.tax_popularity = c.tax_popularity;
  s.term = c.term;
  s.income_tax_rate = c.income_tax_rate;
  EXPECT_EQ(rating_after_run(s), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ratings, FloorOfFive,
    testing::Values(FloorCase{"NothingEarned", 1.0f, 0.0f, 1.0f, 0.3f},
                    FloorCase{"TaxesRaisedByThirtyPercent", 1.3f, 0.0f, 1.0f, 0.3f},
                    // 3 points kept from last year (the rise to 50 % is within 10 %), divided
                    // by 4 in term 3.
                    FloorCase{"DividedAwayByTheRevolt", 1.0f, 3.0f, 3.0f, 0.5f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace torvanex
