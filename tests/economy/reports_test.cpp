// The country profile and the shopping basket as the player sees them, and the figures they
// leave in the game state.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "economy/country_profile.hpp"
#include "economy/end_of_year_model.hpp"
#include "economy/shopping_basket.hpp"
#include "state/random_source.hpp"
#include "support/fixture_file.hpp"
#include "support/game_states.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::read_fixture;

// What the first model run of a new game with seed 1 leaves: 975 companies, 7 % inflation, the
// base prices and the average income grown by the new game's 10 %.
GameState first_year_state() {
  GameState s = testing_support::new_game_state(1);
  s.companies = 975.0f;
  s.unemployment = 0.6f;
  s.inflation = 0.07f;
  s.exchange_rate = 1.44f;
  s.popularity = 35.0f;
  s.accumulated_balance = 3843.0f;
  s.scotch_base_price = 3.3f;
  s.petrol_base_price = 0.77f;
  s.cigarettes_base_price = 0.55f;
  s.average_income = 9185.0f;
  s.benefits_cost = 473.0f;
  s.core_expenditure = 141273.0f;
  s.vat_income = 13695.0f;
  s.paye_income = 67234.0f;
  s.company_tax_income = 55233.0f;
  s.excise_income = 8954.0f;
  s.total_income = 145116.0f;
  return s;
}

// The two reports' slices of the reference stream of the first year. The year cycle clears the
// screen before each report; the basket clears it once more itself. The script ends while the
// basket waits for the space bar.
struct FirstYearStream {
  std::string profile;
  std::string basket;
};

FirstYearStream first_year_stream() {
  const std::string stream = read_fixture("scripted/first-year.out");
  const std::string wait_end = " to continue.\r\n\033y5\r\n";
  const size_t profile_start = stream.find("\033E\033y5\r\n");
  const size_t profile_end = stream.find(wait_end, profile_start) + wait_end.size();
  const size_t basket_start = profile_end + std::string("\033E\r\n").size();
  return {stream.substr(profile_start, profile_end - profile_start), stream.substr(basket_start)};
}

using Report = void (*)(Console&, GameState&);

// The screen as the player sees it while the report waits for the space bar (the space bar
// itself scrolls the screen up a row, as the new line after the prompt leaves the last row).
const ScreenModel& while_waiting(TestTerminal& t, Report show, GameState& s) {
  EXPECT_THROW(show(t.out(), s), Stop);
  return t.screen();
}

TEST(ReportsReferenceStream, ProfileOfTheFirstYearMatchesByteForByte) {
  GameState s = first_year_state();
  TestTerminal t(" ");
  update_and_show_country_profile(t.out(), s);
  EXPECT_EQ(t.bytes(), first_year_stream().profile);
}

TEST(ReportsReferenceStream, BasketOfTheFirstYearMatchesByteForByte) {
  GameState s = first_year_state();
  TestTerminal t;
  EXPECT_THROW(update_and_show_shopping_basket(t.out(), s), Stop);
  EXPECT_EQ(t.bytes(), first_year_stream().basket);
}

// The profile overwrites the inflation base at each showing; it never adds to it.
TEST(CountryProfile, RecordsTheInflationBaseAtEachShowing) {
  GameState s = first_year_state();
  TestTerminal t("  ");
  update_and_show_country_profile(t.out(), s);
  EXPECT_EQ(s.inflation_base, 145589.0f);
  s.reform_total = 250.0f;
  update_and_show_country_profile(t.out(), s);
  EXPECT_EQ(s.inflation_base, 145839.0f);
}

struct CompaniesCase {
  float companies;
  const char* row;
};

void PrintTo(const CompaniesCase& c, std::ostream* os) { *os << c.companies << " thousand"; }

class CompaniesRow : public testing::TestWithParam<CompaniesCase> {};

// Thousands of companies written out whole, with commas, at column 30 of row 11.
TEST_P(CompaniesRow, WritesTheCompaniesWithCommas) {
  GameState s = first_year_state();
  s.companies = GetParam().companies;
  TestTerminal t;
  EXPECT_EQ(while_waiting(t, update_and_show_country_profile, s).trimmed(11),
            std::string(30, ' ') + GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Counts, CompaniesRow,
                         testing::Values(CompaniesCase{975.0f, " 975,000 Companies"},
                                         CompaniesCase{119.0f, " 119,000 Companies"},
                                         CompaniesCase{12.5f, "  12,500 Companies"},
                                         CompaniesCase{-1.0f, "  -1,000 Companies"},
                                         CompaniesCase{1000.0f, "%1,000,000 Companies"}));

struct AccountsCase {
  const char* name;
  float total_income;
  float core_expenditure;
  float reform_total;
  const char* expenditure;  // the figure of row 19, columns 59 to 66
  const char* balance;      // the figure of row 21
};

void PrintTo(const AccountsCase& c, std::ostream* os) { *os << c.name; }

class AccountsRows : public testing::TestWithParam<AccountsCase> {};

// Reform spending is part of the year's expenditure and comes off the balance; both are cut
// down to whole millions, a deficit to the next million below.
TEST_P(AccountsRows, ChargesTheReformsAndRoundsDown) {
  const AccountsCase& c = GetParam();
  GameState s = first_year_state();
  s.total_income = c.total_income;
  s.core_expenditure = c.core_expenditure;
  s.reform_total = c.reform_total;
  TestTerminal t;
  const ScreenModel& screen = while_waiting(t, update_and_show_country_profile, s);
  EXPECT_EQ(screen.text(19, 34, 25), " less EXPENDITURE  :     ");
  const std::string expenditure = std::string(c.expenditure) + " M.";
  const std::string balance = std::string(c.balance) + " M.";
  EXPECT_EQ(screen.text(19, 59, static_cast<int>(expenditure.size())), expenditure);
  EXPECT_EQ(screen.text(20, 59, 11), std::string(10, '\xCD') + " ");
  EXPECT_EQ(screen.text(21, 39, 20), " BALANCE  :         ");
  EXPECT_EQ(screen.text(21, 59, static_cast<int>(balance.size())), balance);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, AccountsRows,
    testing::Values(AccountsCase{"Surplus", 145116.0f, 141273.0f, 0.0f, "  141273", "    3843"},
                    AccountsCase{"ReformsSpent", 145116.0f, 141273.0f, 500.0f, "  141773",
                                 "    3343"},
                    AccountsCase{"Deficit", 100000.0f, 105000.5f, 200.0f, "  105200", "   -5201"},
                    AccountsCase{"TooWide", 100000000.0f, 0.0f, 0.0f, "       0", "%100000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shop prices grown by this year's inflation and cut down to whole pence.
TEST(ShoppingBasket, PricesFollowInflationAndTheFullDuty) {
  GameState s = first_year_state();
  s.inflation = 0.073f;
  s.retail_price_index = 110.0f;
  TestTerminal t;
  const ScreenModel& screen = while_waiting(t, update_and_show_shopping_basket, s);
  EXPECT_EQ(screen.trimmed(10), "               Petrol per gallon.................... #  1.62");
  EXPECT_EQ(screen.trimmed(11), "               Scotch per bottle.................... #  7.54");
  EXPECT_EQ(screen.trimmed(12), "               Cigarettes per packet of 20.......... #  1.19");
  EXPECT_EQ(screen.trimmed(13), "               Milk per pint........................ #  0.21");
  EXPECT_EQ(screen.trimmed(14), "               Bread per loaf....................... #  0.42");
  EXPECT_EQ(screen.trimmed(15), "               Tea per quarter...................... #  0.32");
  EXPECT_EQ(screen.trimmed(19), "                        New Retail Price Index:  118");
  // The shelf prices are worked out afresh each time: the base prices stay as they were.
  EXPECT_EQ(s.petrol_base_price, 0.77f);
  EXPECT_EQ(s.scotch_base_price, 3.3f);
  EXPECT_EQ(s.cigarettes_base_price, 0.55f);
}

TEST(ShoppingBasket, PriceOfAHundredPoundsOrMoreIsWrittenWhole) {
  GameState s = first_year_state();
  s.inflation = 0.0f;
  s.petroleum_tax = 99.23f;
  TestTerminal t;
  EXPECT_EQ(while_waiting(t, update_and_show_shopping_basket, s).trimmed(10),
            "               Petrol per gallon.................... # %100.00");
}

// Milk and the index compound once per showing; the panel above them still shows the index
// the year began with.
TEST(ShoppingBasket, RaisesMilkAndTheIndexOncePerShowing) {
  GameState s = first_year_state();
  s.inflation = 0.093f;
  s.retail_price_index = 110.0f;
  TestTerminal t(" ");
  update_and_show_shopping_basket(t.out(), s);
  EXPECT_EQ(s.milk_price, 0.21f);
  EXPECT_EQ(s.retail_price_index, 120.0f);
  const ScreenModel& screen = while_waiting(t, update_and_show_shopping_basket, s);
  EXPECT_EQ(s.milk_price, 0.22f);
  EXPECT_EQ(s.retail_price_index, 131.0f);
  EXPECT_EQ(screen.text(5, 0, 30), "\xBA     Retail Price Index  120 ");
  EXPECT_EQ(screen.trimmed(13), "               Milk per pint........................ #  0.22");
  EXPECT_EQ(screen.trimmed(19), "                        New Retail Price Index:  131");
}

// Enter, letters and digits do not end a report; the space bar does, and shows the cursor.
TEST(Reports, OnlyTheSpaceBarGoesOn) {
  for (auto show : {update_and_show_country_profile, update_and_show_shopping_basket}) {
    GameState s = first_year_state();
    TestTerminal waiting("\r\nxY5");
    EXPECT_THROW(show(waiting.out(), s), Stop);
    EXPECT_EQ(waiting.screen().trimmed(22), "Press  SPACE BAR  to continue.");
    EXPECT_FALSE(waiting.screen().cursor_visible());

    TestTerminal t("\r\nxY5 ");
    show(t.out(), s);
    EXPECT_EQ(t.polls(), 6);
    EXPECT_TRUE(t.screen().cursor_visible());
  }
}

// Five years of unchanged taxes with some reform spending each year: each year's balance line is
// what the model has just added to the accumulated balance, and the panel above the profile
// shows that balance.
TEST(Reports, BalanceLineAgreesWithTheModelYearAfterYear) {
  GameState s = testing_support::new_game_state(7);
  RandomSource rng(7);
  for (int year = 1; year <= 5; ++year) {
    s.reform_total = 100.0f * static_cast<float>(year);
    const float before = s.accumulated_balance;
    run_end_of_year_model(s, rng);
    TestTerminal profile;
    const ScreenModel& screen = while_waiting(profile, update_and_show_country_profile, s);
    EXPECT_EQ(std::stof(screen.text(21, 59, 8)), s.accumulated_balance - before) << "year " << year;
    EXPECT_EQ(std::stof(screen.text(6, 69, 8)), std::floor(s.accumulated_balance))
        << "year " << year;
    TestTerminal basket(" ");
    update_and_show_shopping_basket(basket.out(), s);
    s.year += 1.0f;
  }
}

}  // namespace
}  // namespace torvanex
