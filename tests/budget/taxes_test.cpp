// The tax screen and the tax help as the player sees them, and the values they leave.
#include "budget/taxes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_test.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_state;

const std::string help_offer = "       Enter PREFIX of tax to change (1-6), or  H  for HELP).";
const std::string plain_prompt = "       Enter PREFIX of tax to change (1-6).";

class TaxScreen : public testing_support::ScreenTest {
 protected:
  // Runs the screen to its space bar, or until the keys run out.
  void run(const std::string& keys) {
    play(keys, [&] { run_tax_screen(t.out(), s); });
  }
};

struct TypedTax {
  std::string keys;
  float GameState::*field;
  float stored;
  int row;
  std::string shown;
};

class TypedTaxes : public TaxScreen, public testing::WithParamInterface<TypedTax> {};

TEST_P(TypedTaxes, AreStoredAndShownOnTheirRow) {
  const TypedTax& c = GetParam();
  run(c.keys + " ");
  EXPECT_EQ(s.*c.field, c.stored);
  EXPECT_EQ(t.screen().trimmed(c.row).substr(54), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTaxes,
    testing::Values(TypedTax{"125.5\r", &GameState::income_tax_rate, 25.5f / 100.0f, 11, "25.5 %"},
                    TypedTax{"2-5\r", &GameState::corporation_tax_rate, -0.05f, 12, "-5.0 %"},
                    TypedTax{"1150\r", &GameState::income_tax_rate, 1.5f, 11, "%150.0 %"},
                    // A rate of 0 is held just above it, so that the help can divide by it.
                    TypedTax{"30\r", &GameState::vat_rate, 0.00001f, 13, " 0.0 %"},
                    // The duties have no guard.
                    TypedTax{"40\r", &GameState::tobacco_tax, 0.0f, 15, " 0.00"},
                    TypedTax{"6-1.255\r", &GameState::petroleum_tax, -1.255f, 17, "-1.26"}));

TEST_F(TaxScreen, ARateAlreadyAtZeroIsGuardedAtTheFirstDrawing) {
  s.income_tax_rate = 0.0f;
  run("");
  EXPECT_TRUE(ended);
  EXPECT_EQ(s.income_tax_rate, 0.00001f);
  EXPECT_EQ(t.screen().trimmed(11).substr(54), " 0.0 %");
}

TEST_F(TaxScreen, LeavingAtOnceChangesNothingAndCountsOneDrawing) {
  const GameState before = s;
  run("0789x\r ");
  EXPECT_FALSE(ended);
  EXPECT_EQ(s.tax_screen_count, 1.0f);
  EXPECT_EQ(t.screen().trimmed(21), help_offer);
  EXPECT_EQ(s.income_tax_rate, before.income_tax_rate);
  EXPECT_EQ(s.petroleum_tax, before.petroleum_tax);
}

TEST_F(TaxScreen, TheHelpIsOfferedAndGivenOnlyOnTheFirstDrawing) {
  run("h  ");
  EXPECT_TRUE(showed("   HELP   "));
  EXPECT_EQ(s.tax_screen_count, 2.0f);
  EXPECT_EQ(t.screen().trimmed(21), plain_prompt);
  // The second pass of the year: the count goes on from 2.
  t.add_keys("H ");
  const size_t bytes_before = t.bytes().size();
  run_tax_screen(t.out(), s);
  EXPECT_EQ(t.bytes().find("   HELP   ", bytes_before), std::string::npos);
  EXPECT_EQ(s.tax_screen_count, 3.0f);
}

TEST_F(TaxScreen, AChangeTakesTheOfferAway) {
  run("128\rH ");
  EXPECT_FALSE(showed("   HELP   "));
  EXPECT_EQ(s.tax_screen_count, 2.0f);
  EXPECT_EQ(t.screen().trimmed(21), plain_prompt);
}

TEST_F(TaxScreen, ALineThatIsNotANumberIsTypedAgainOnTheSameRow) {
  run("1abc\r28\r");
  EXPECT_TRUE(ended);
  EXPECT_EQ(s.income_tax_rate, 0.28f);
  EXPECT_EQ(t.screen().trimmed(11).substr(54), "28.0 %");
  EXPECT_TRUE(showed("then <CR> ? abc\b \b\b \b\b \b28\r\n"));
}

// The figures page as it waits for the space bar.
class TaxHelp : public TaxScreen {
 protected:
  const ScreenModel& figures() {
    run("H ");
    EXPECT_TRUE(ended);
    return t.screen();
  }
};

TEST_F(TaxHelp, ShowsWhatOnePointOfEachRateBrings) {
  s.paye_income = 3100.0f;         // at 30 %: 103.3 a point
  s.company_tax_income = -275.0f;  // at 50 %: -5.5, rounded down
  s.vat_income = 2.7183f;
  s.vat_rate = 0.0f;  // held at 0.00001: a thousand times the revenue
  s.tobacco_tax = 0.5f;
  s.petroleum_tax = 0.5f;
  s.excise_income = 1250.0f;  // duties 0.5 + 4 + 0.5: 2.5 a penny
  const ScreenModel& page = figures();
  EXPECT_EQ(page.trimmed(2), std::string(26, ' ') + " GUIDE TO TAXATION CHANGES");
  EXPECT_EQ(page.trimmed(5),
            std::string(19, ' ') + "Income tax (PAYE).(1%).............#  103  M.");
  EXPECT_EQ(page.trimmed(7), std::string(19, ' ') + "Company (Corporation) tax.(1%).....# -6  M.");
  EXPECT_EQ(page.trimmed(9),
            std::string(19, ' ') + "Value Added Tax.(1%)...............#  2718  M.");
  EXPECT_EQ(page.trimmed(11), std::string(19, ' ') + "Excise duties.(1p).................#  2  M.");
}

TEST_F(TaxHelp, ShowsNoExciseFigureWhenThereIsNoDuty) {
  s.tobacco_tax = 0.0f;
  s.alcohol_tax = 0.0f;
  s.petroleum_tax = 0.0f;
  s.excise_income = 8954.0f;
  s.fault_policy = FaultPolicy::raise;  // a restored game: a division by 0 would be a fault
  EXPECT_EQ(figures().trimmed(11),
            std::string(19, ' ') + "Excise duties.(1p).................#  0  M.");
}

TEST_F(TaxHelp, ATinyRateGivesTheLargestFigureNotAnInfinity) {
  s.paye_income = 3.0e38f;
  s.income_tax_rate = 1.0e-30f;
  EXPECT_EQ(figures().trimmed(5),
            std::string(19, ' ') + "Income tax (PAYE).(1%).............#  3.402823E+38  M.");
}

}  // namespace
}  // namespace torvanex
