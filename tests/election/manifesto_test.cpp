// The weighing of a manifesto: the fifteen rules with their shared bounds, each category's
// 1000 units against the state of the country.
#include "election/manifesto.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_state;

struct WeighingCase {
  const char* name;
  int category;  // the key that takes all 1000 units
  float inflation, unemployment, yearly_draw, public_order;
  float income_tax, corporation_tax, vat, tobacco;
  float gain;
};

void PrintTo(const WeighingCase& c, std::ostream* os) { *os << c.name; }

class Weighing : public testing::TestWithParam<WeighingCase> {};

// With one week to go, so the inflation bounds lie at 0.12, 0.18 and 0.26, and the
// unemployment bounds at 1.5, 2.7, 3.7 (and 2.0 for overseas aid).
TEST_P(Weighing, AddsTheRulesThatHold) {
  const WeighingCase& c = GetParam();
  GameState s = new_game_state();
  s.inflation = c.inflation;
  s.unemployment = c.unemployment;
  s.yearly_draw = c.yearly_draw;
  s.public_order = c.public_order;
  s.income_tax_rate = c.income_tax;
  s.corporation_tax_rate = c.corporation_tax;
  s.vat_rate = c.vat;
  s.tobacco_tax = c.tobacco;
  Manifesto m;
  manifesto_category(m, c.category) = 1000.0f;
  EXPECT_NEAR(weigh_manifesto(m, s, 1.0f), c.gain, 1e-3f);
}

constexpr float week = 1.0f;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, Weighing,
    testing::Values(
        WeighingCase{"InflationRuleOne", 1, 0.14f, 0, 2, 2, 0.3f, 0.5f, 0.15f, 0.6f, 48.0f},
        WeighingCase{"InflationRuleTwo", 1, 0.2f, 0, 2, 2, 0.3f, 0.5f, 0.15f, 0.6f, 64.0f},
        WeighingCase{"InflationOnTheBoundOfOneAndTwo", 1, week / 100.0f + 0.17f, 0, 2, 2,
                     0.3f, 0.5f, 0.15f, 0.6f, 0.0f},
        WeighingCase{"InflationRuleThreeTakesItsBound", 1, week / 100.0f + 0.25f, 0, 2, 2,
                     0.3f, 0.5f, 0.15f, 0.6f, 20.0f},
        WeighingCase{"InflationLowEarnsNothing", 1, 0.05f, 0, 2, 2, 0.3f, 0.5f, 0.15f, 0.6f, 0.0f},
        WeighingCase{"UnemploymentRuleFour", 2, 0, 2.1f, 2, 2, 0.3f, 0.5f, 0.15f, 0.6f, 24.0f},
        WeighingCase{"UnemploymentRuleFiveInHundredths", 2, 0, 3.0f, 2, 2, 0.3f, 0.5f, 0.15f,
                     0.6f, 40.4f},
        WeighingCase{"UnemploymentOnTheBoundOfFourAndFive", 2, 0, week / 10.0f + 2.6f, 2, 2,
                     0.3f, 0.5f, 0.15f, 0.6f, 0.0f},
        WeighingCase{"UnemploymentRuleSix", 2, 0, 4.7f, 2, 2, 0.3f, 0.5f, 0.15f, 0.6f, 20.0f},
        WeighingCase{"OverseasAidWhileBothAreLow", 3, 0.05f, 1.0f, 2, 2, 0.3f, 0.5f, 0.15f, 0.6f,
                     8.0f},
        WeighingCase{"OverseasAidWithInflationOnItsBound", 3, week / 100.0f + 0.12f, 1.0f, 2, 2,
                     0.3f, 0.5f, 0.15f, 0.6f, 0.0f},
        WeighingCase{"OverseasAidWithNoDemand", 3, 0.05f, 1.0f, 0, 2, 0.3f, 0.5f, 0.15f, 0.6f,
                     0.0f},
        WeighingCase{"LawAndOrderAfterRioting", 4, 0, 0, 2, 1, 0.3f, 0.5f, 0.15f, 0.6f, 8.0f},
        WeighingCase{"LawAndOrderAfterTheBreakdown", 4, 0, 0, 3, 0, 0.3f, 0.5f, 0.15f, 0.6f, 20.0f},
        WeighingCase{"LawAndOrderInACalmCountry", 4, 0, 0, 2, 2, 0.3f, 0.5f, 0.15f, 0.6f, 0.0f},
        WeighingCase{"TaxesOfANewGame", 5, 0, 0, 2, 2, 0.3f, 0.5f, 0.15f, 0.6f, 30.0f},
        WeighingCase{"TaxesRuleElevenAlone", 5, 0, 0, 3, 2, 0.3f, 0.35f, 0.15f, 0.3f, 10.0f},
        WeighingCase{"TaxesRuleTwelveTakesItsBound", 5, 0, 0, 1, 2, 0.5f, 0.25f, 0.5f, 0.25f,
                     10.0f},
        WeighingCase{"TaxesWithNoDemand", 5, 0, 0, 0, 2, 0.3f, 0.5f, 0.15f, 0.6f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The duties earn more the further they stand above their new-game total of 5.40.
TEST(Weighing, HighDutiesAddTheirRulesOnTop) {
  GameState s = new_game_state();
  s.yearly_draw = 2.0f;
  s.income_tax_rate = 0.3f;
  s.corporation_tax_rate = 0.3f;
  s.vat_rate = 0.1f;     // S 0.7: neither of the two rules of the tax rates
  s.tobacco_tax = 0.3f;  // income, corporation and tobacco below 1
  Manifesto m;
  m.manifesto_taxes = 1000.0f;
  s.alcohol_tax = 6.0f;  // X about 1.31: rule 13
  EXPECT_NEAR(weigh_manifesto(m, s, 1.0f), 4.0f, 1e-3f);
  s.alcohol_tax = 7.5f;  // X about 1.59: rules 13 and 14
  EXPECT_NEAR(weigh_manifesto(m, s, 1.0f), 9.0f, 1e-3f);
  s.alcohol_tax = 12.0f;  // X about 2.43: rules 13 to 15
  EXPECT_NEAR(weigh_manifesto(m, s, 1.0f), 17.0f, 1e-3f);
}

}  // namespace
}  // namespace torvanex
