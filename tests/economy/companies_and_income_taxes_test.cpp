// Stages 3 and 4 of the end-of-year model: companies and unemployment under the year's taxes,
// then income tax, company tax and the total income.
#include "economy/companies_and_income_taxes.hpp"

#include <gtest/gtest.h>

#include "economy/public_spending_and_duties.hpp"
#include "support/chosen_draws.hpp"
#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::ChosenDraws;
using testing_support::new_game_state;
using testing_support::source_with_digits_ahead;

// A new game's first run up to stage 3, with the climate digit d.
GameState companies_after_first_run(int d, float corporation_tax_rate = 0.5f,
                                    float vat_rate = 0.15f) {
  // The rates go in before the first stage runs, so all three stages work with the same taxes. One
  // source serves them in turn, which makes the order of the calls the order of the draws as well.
  GameState s = new_game_state();
  s.corporation_tax_rate = corporation_tax_rate;
  s.vat_rate = vat_rate;
  ChosenDraws rng = source_with_digits_ahead({d});
  update_public_spending(s, rng);
  update_duties_and_vat(s, rng);
  update_companies_and_unemployment(s, rng);
  return s;
}

// One climate digit with the companies (in thousands) and the unemployment (in millions) expected
// from it.
struct ClimateCase {
  int d;
  float companies, unemployment;
};

class FirstRunCompanies : public testing::TestWithParam<ClimateCase> {};

// 171 companies from excise, 204 (capped) from VAT, 356 to 400 from corporation tax.
TEST_P(FirstRunCompanies, FollowTheClimateDigit) {
  const GameState s = companies_after_first_run(GetParam().d);
  // Both figures are compared exactly, so a change in how the model rounds shows up here even when
  // the result is still close.
  EXPECT_EQ(s.companies, GetParam().companies);
  EXPECT_EQ(s.unemployment, GetParam().unemployment);
}

// Each step from digit 0 to 4 adds 8 companies, from 931 to 963. Digits 6 and 9 agree because the
// corporation tax part has reached its cap of 400. The unemployment fits 25 − companies / 40 cut
// to one decimal: 931 gives 1.725, shown as 1.7.
INSTANTIATE_TEST_SUITE_P(Digits, FirstRunCompanies,
                         testing::Values(ClimateCase{0, 931.0f, 1.7f}, ClimateCase{1, 939.0f, 1.5f},
                                         ClimateCase{2, 947.0f, 1.3f}, ClimateCase{3, 955.0f, 1.1f},
                                         ClimateCase{4, 963.0f, 0.9f}, ClimateCase{6, 975.0f, 0.6f},
                                         ClimateCase{9, 975.0f, 0.6f}));

struct TaxRateCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  float corporation_tax_rate, vat_rate;
  float companies, unemployment;
};

class CompaniesUnderTaxes : public testing::TestWithParam<TaxRateCase> {};

TEST_P(CompaniesUnderTaxes, GiveTheirUnemployment) {
  const TaxRateCase& c = GetParam();
  // Digit 9 is fixed so that only the rates differ between cases; the factor 0.535 in the list
  // below belongs to this digit.
  const GameState s = companies_after_first_run(9, c.corporation_tax_rate, c.vat_rate);
  EXPECT_EQ(s.companies, c.companies);
  EXPECT_EQ(s.unemployment, c.unemployment);
}

// Unemployment is cut, not rounded: 845 companies give 25 − 21.125 = 3.875, expected as 3.8. With
// companies below zero it passes 25: −101 gives 27.525, expected as 27.5.
INSTANTIATE_TEST_SUITE_P(
    Rates, CompaniesUnderTaxes,
    testing::Values(
        // At exactly 0.79 the ordinary formula holds: floor(0.535 × 400 / 0.79) = 270.
        TaxRateCase{"CorporationTaxAt79", 0.79f, 0.15f, 845.0f, 3.8f},
        // Above 0.79: 199 − 100 × rate, whatever the other taxes.
        TaxRateCase{"CorporationTaxAt80", 0.8f, 0.15f, 119.0f, 22.0f},
        TaxRateCase{"CorporationTaxAt80WithLowVat", 0.8f, 0.05f, 119.0f, 22.0f},
        TaxRateCase{"CorporationTaxAt200", 2.0f, 0.15f, -1.0f, 25.0f},
        TaxRateCase{"CorporationTaxAt300", 3.0f, 0.15f, -101.0f, 27.5f},
        // A negative VAT rate is raised to 0.001 and the VAT companies capped at 204.
        TaxRateCase{"NegativeVat", 0.5f, -0.1f, 975.0f, 0.6f}),
    [](const auto& info) { return info.param.name; });

// The stage writes the raised rates back into the state, so later stages and screens see 0.001 and
// not the rate that was set. Zero and a negative rate are both covered.
TEST(CompaniesAndUnemployment, TaxRatesOfZeroOrLessAreRaisedToATenthOfAPercent) {
  GameState s = new_game_state();
  s.income_tax_rate = 0.0f;
  s.vat_rate = -0.2f;
  s.corporation_tax_rate = 0.005f;
  ChosenDraws rng = source_with_digits_ahead({9});
  update_companies_and_unemployment(s, rng);
  EXPECT_EQ(s.income_tax_rate, 0.001f);
  EXPECT_EQ(s.vat_rate, 0.001f);
  EXPECT_EQ(s.corporation_tax_rate, 0.005f) << "a positive rate keeps its value";
}

// An extra or a missing draw would shift every later number taken from the same source, and with
// it the figures of a seeded game.
TEST(CompaniesAndUnemployment, DrawsOneNumber) {
  GameState s = new_game_state();
  ChosenDraws rng(11);
  update_companies_and_unemployment(s, rng);
  EXPECT_EQ(rng.draws_made(), 1u);
}

struct IncomeTaxCase {
  const char* name;
  float companies, unemployment, income_tax_rate, corporation_tax_rate;
  float paye_income, company_tax_income;
};

class IncomeTaxes : public testing::TestWithParam<IncomeTaxCase> {};

// Average income 7450 and profit 98 grow by 10 % to 8195 and 107.8 first.
TEST_P(IncomeTaxes, ComeFromTheWorkforceInJobsAndTheCompaniesInBusiness) {
  const IncomeTaxCase& c = GetParam();
  GameState s = new_game_state();
  s.average_income = 7450.0f;
  s.profit_per_company = 98.0f;
  s.companies = c.companies;
  s.unemployment = c.unemployment;
  s.income_tax_rate = c.income_tax_rate;
  s.corporation_tax_rate = c.corporation_tax_rate;
  // The earlier stages do not run here, so their two incomes are set by hand; they matter only for
  // the total checked below.
  s.vat_income = 13695.0f;
  s.excise_income = 8954.0f;
  ChosenDraws rng;
  update_income_taxes(s, rng);
  EXPECT_EQ(s.average_income, 8195.0f);
  // 98 grown by 10 % need not be the float nearest to 107.8, hence the tolerant comparison; the
  // other figures are whole numbers and are compared exactly.
  EXPECT_FLOAT_EQ(s.profit_per_company, 107.8f);
  EXPECT_EQ(s.paye_income, c.paye_income);
  EXPECT_EQ(s.company_tax_income, c.company_tax_income);
  EXPECT_EQ(s.total_income, 13695.0f + c.paye_income + c.company_tax_income + 8954.0f);
  // A rate below one percent brings in nothing, yet the rate itself stays as it was set.
  EXPECT_EQ(s.income_tax_rate, c.income_tax_rate);
}

// Income tax is floor(8195 × rate × (25 − unemployment)): 8195 × 0.3 × 24.4 = 59987.4 gives 59987.
// Company tax is floor(107.8 × companies × rate): 107.8 × 975 × 0.5 = 52552.5 gives 52552.
// Negative results also go down, not towards zero: −6146.25 becomes −6147.
INSTANTIATE_TEST_SUITE_P(
    Rates, IncomeTaxes,
    testing::Values(
        IncomeTaxCase{"NewGame", 975.0f, 0.6f, 0.3f, 0.5f, 59987.0f, 52552.0f},
        IncomeTaxCase{"IncomeTaxBelowOnePercent", 975.0f, 0.6f, 0.005f, 0.5f, 0.0f, 52552.0f},
        IncomeTaxCase{"CorporationTaxBelowOnePercent", 975.0f, 0.6f, 0.3f, 0.009f, 59987.0f, 0.0f},
        IncomeTaxCase{"BothAtOnePercent", 975.0f, 0.6f, 0.01f, 0.01f, 1999.0f, 1051.0f},
        // Fewer than no companies: more unemployed than the workforce.
        IncomeTaxCase{"BeyondTheWorkforce", -101.0f, 27.5f, 0.3f, 0.5f, -6147.0f, -5444.0f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace torvanex
