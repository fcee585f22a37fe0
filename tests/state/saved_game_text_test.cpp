// The saved game's file text: what is written, what is read back, and files that lack a field.
#include "state/saved_game_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_state;

// The file as a player would find it after saving the first game of seed 1 (profit 102 and
// average income 8350 are that seed's draws).
TEST(SavedGameText, NewGameOfSeedOneIsWrittenLineByLine) {
  const std::string expected =
      " LABOUR , CONSERVATIVE , LIBERAL , SOCIAL DEMOCRAT ,Chancellor\r\n"
      " .3  .5  .6  4  .8  2  6.5  34  28  0  0 \r\n"
      " 1  0  .1  0  1.35  0  0  2 \r\n"
      " 0  0  100  0  132000  0 \r\n"
      " 0  0  55  10  12  1000 \r\n"
      " 102  8350  4500  4000  144  25 \r\n"
      " .5  3  .7  83000  0 \r\n"
      " 128000  70  0  100  0  .2  0  0  0  0  0  1 \r\n"
      " 0  0  0  0 \r\n"
      " 0  0  0 \r\n"
      " .15  6.35 \r\n";
  EXPECT_EQ(saved_game_text(new_game_state(1)), expected);
}

// Every saved field given its own value, so that two fields swapped in the file would show.
struct SavedField {
  const char* name;
  float GameState::*field;
};

const std::vector<SavedField>& saved_fields() {
  using S = GameState;
  static const std::vector<SavedField> fields = {
      {"income_tax_rate", &S::income_tax_rate},
      {"corporation_tax_rate", &S::corporation_tax_rate},
      {"tobacco_tax", &S::tobacco_tax},
      {"alcohol_tax", &S::alcohol_tax},
      {"petroleum_tax", &S::petroleum_tax},
      {"public_order", &S::public_order},
      {"child_allowance", &S::child_allowance},
      {"old_age_pension", &S::old_age_pension},
      {"unemployment_benefit", &S::unemployment_benefit},
      {"manifesto_gain", &S::manifesto_gain},
      {"forced_election", &S::forced_election},
      {"term", &S::term},
      {"reserved_1", &S::reserved_1},
      {"inflation", &S::inflation},
      {"unemployment", &S::unemployment},
      {"exchange_rate", &S::exchange_rate},
      {"popularity", &S::popularity},
      {"reserved_2", &S::reserved_2},
      {"manifesto_retry_flag", &S::manifesto_retry_flag},
      {"yearly_draw", &S::yearly_draw},
      {"election_night_flag", &S::election_night_flag},
      {"reform_threshold_base", &S::reform_threshold_base},
      {"tax_revolt_divisor", &S::tax_revolt_divisor},
      {"inflation_base", &S::inflation_base},
      {"social_reforms", &S::social_reforms},
      {"accumulated_balance", &S::accumulated_balance},
      {"tax_popularity", &S::tax_popularity},
      {"population", &S::population},
      {"children", &S::children},
      {"pensioners", &S::pensioners},
      {"companies", &S::companies},
      {"profit_per_company", &S::profit_per_company},
      {"average_income", &S::average_income},
      {"petrol_duty", &S::petrol_duty},
      {"tobacco_duty", &S::tobacco_duty},
      {"alcohol_duty", &S::alcohol_duty},
      {"reserved_3", &S::reserved_3},
      {"cigarettes_base_price", &S::cigarettes_base_price},
      {"scotch_base_price", &S::scotch_base_price},
      {"petrol_base_price", &S::petrol_base_price},
      {"vat_base", &S::vat_base},
      {"benefits_cost", &S::benefits_cost},
      {"base_expenditure", &S::base_expenditure},
      {"benefits_benchmark", &S::benefits_benchmark},
      {"reform_total", &S::reform_total},
      {"retail_price_index", &S::retail_price_index},
      {"benefits_sum", &S::benefits_sum},
      {"milk_price", &S::milk_price},
      {"reform_health", &S::reform_health},
      {"reform_homes", &S::reform_homes},
      {"reform_jobs", &S::reform_jobs},
      {"reform_schools", &S::reform_schools},
      {"reform_transport", &S::reform_transport},
      {"year", &S::year},
      {"vat_income", &S::vat_income},
      {"paye_income", &S::paye_income},
      {"company_tax_income", &S::company_tax_income},
      {"excise_income", &S::excise_income},
      {"total_income", &S::total_income},
      {"core_expenditure", &S::core_expenditure},
      {"vat_rate", &S::vat_rate},
      {"last_tax_sum", &S::last_tax_sum},
  };
  return fields;
}

// Distinct values of every form the file writes: negative, below 1, with an exponent.
GameState distinct_values() {
  GameState s;
  s.own_party = " SOCIAL DEMOCRAT ";
  s.rival_party_1 = " LIBERAL ";
  s.rival_party_2 = " CONSERVATIVE ";
  s.rival_party_3 = " LABOUR ";
  s.player_name = "Sir Humphrey Appleby";
  float quarters = 1.0f;
  for (const SavedField& f : saved_fields()) {
    s.*f.field = quarters * 0.25f * (static_cast<int>(quarters) % 2 == 0 ? -1.0f : 1.0f);
    quarters += 1.0f;
  }
  s.accumulated_balance = -123456700.0f;
  s.inflation = 0.0125f;
  s.reserved_2 = 1.5e-9f;
  return s;
}

// The whole file of a game whose every field differs from every other: two fields swapped in
// the file's table, which a round trip through the same table cannot see, show here.
TEST(SavedGameText, EachFieldStandsInItsOwnPlace) {
  const std::string expected =
      " SOCIAL DEMOCRAT , LIBERAL , CONSERVATIVE , LABOUR ,Sir Humphrey Appleby\r\n"
      " .25 -.5  .75 -1  1.25 -1.5  1.75 -2  2.25 -2.5  2.75 \r\n"
      "-3  3.25  .0125  3.75 -4  4.25  1.5E-09  4.75 \r\n"
      "-5  5.25 -5.5  5.75 -6  6.25 \r\n"
      "-1.234567E+08  6.75 -7  7.25 -7.5  7.75 \r\n"
      "-8  8.25 -8.5  8.75 -9  9.25 \r\n"
      "-9.5  9.75 -10  10.25 -10.5 \r\n"
      " 10.75 -11  11.25 -11.5  11.75 -12  12.25 -12.5  12.75 -13  13.25 -13.5 \r\n"
      " 13.75 -14  14.25 -14.5 \r\n"
      " 14.75 -15  11.25 \r\n"
      " 15.25 -15.5 \r\n";
  EXPECT_EQ(saved_game_text(distinct_values()), expected);
}

TEST(SavedGameText, EveryFieldAndNameComesBackAsItWasSaved) {
  const GameState saved = distinct_values();
  GameState restored;
  EXPECT_TRUE(read_saved_game_text(saved_game_text(saved), restored).ok());
  for (const SavedField& f : saved_fields()) EXPECT_EQ(restored.*f.field, saved.*f.field) << f.name;
  // Party names keep their blanks, so the status panel looks as it did.
  EXPECT_EQ(restored.own_party, " SOCIAL DEMOCRAT ");
  EXPECT_EQ(restored.rival_party_1, " LIBERAL ");
  EXPECT_EQ(restored.rival_party_2, " CONSERVATIVE ");
  EXPECT_EQ(restored.rival_party_3, " LABOUR ");
  EXPECT_EQ(restored.player_name, "Sir Humphrey Appleby");
}

// The file keeps 7 digits, so a figure the model worked out is written once rounded; from then
// on a game saved again writes the very same file.
TEST(SavedGameText, AGameRestoredAndSavedAgainWritesTheSameFile) {
  GameState s = distinct_values();
  s.inflation = 1.0f / 30.0f;
  s.exchange_rate = 2.0f / 3.0f;
  s.accumulated_balance = -98765.4321f;
  const std::string first = saved_game_text(s);
  EXPECT_NE(first.find(" 3.333334E-02 "), std::string::npos);
  GameState restored;
  EXPECT_TRUE(read_saved_game_text(first, restored).ok());
  EXPECT_EQ(saved_game_text(restored), first);
}

TEST(SavedGameText, FieldsTheFileDoesNotHoldKeepTheirValues) {
  GameState saved = distinct_values();
  saved.further_elections = 4.0f;
  saved.reform_pick_or_weeks = 3.0f;
  GameState restored;
  restored.further_elections = 0.0f;
  restored.reform_pick_or_weeks = 5.0f;
  restored.file_name = "GAME";
  EXPECT_TRUE(read_saved_game_text(saved_game_text(saved), restored).ok());
  EXPECT_EQ(restored.further_elections, 0.0f);
  EXPECT_EQ(restored.reform_pick_or_weeks, 5.0f);
  EXPECT_EQ(restored.file_name, "GAME");
}

// What follows line 1.
std::string numbers_of(const std::string& text) { return text.substr(text.find('\n') + 1); }

// The text of a file without its eleventh line, as games were saved before the VAT rate was.
std::string ten_lines(const GameState& s) {
  const std::string text = saved_game_text(s);
  return text.substr(0, text.rfind("\r\n", text.size() - 3) + 2);
}

TEST(SavedGameText, TheVatRateAndLastTaxSumComeBackFromTheEleventhLine) {
  GameState saved = new_game_state(1);
  saved.vat_rate = 0.175f;
  saved.last_tax_sum = 7.25f;
  GameState restored = new_game_state(2);
  EXPECT_TRUE(read_saved_game_text(saved_game_text(saved), restored).ok());
  EXPECT_EQ(restored.vat_rate, 0.175f);
  EXPECT_EQ(restored.last_tax_sum, 7.25f);

  // Ten lines: the values of the game that reads them, the new-game ones after the start-up.
  GameState from_ten_lines = new_game_state(2);
  const std::string text = ten_lines(saved);
  ASSERT_EQ(text.substr(text.size() - 11), " 0  0  0 \r\n");
  EXPECT_TRUE(read_saved_game_text(text, from_ten_lines).ok());
  EXPECT_EQ(from_ten_lines.vat_rate, 0.15f);
  EXPECT_EQ(from_ten_lines.last_tax_sum, new_game_state(2).last_tax_sum);
  EXPECT_EQ(from_ten_lines.profit_per_company, saved.profit_per_company);
}

// Line ends only separate numbers, commas end a field, and a field that is not a number is 0.
TEST(SavedGameText, NumbersAreReadAsFieldsWhateverTheirLines) {
  std::string numbers;
  for (int i = 1; i <= 61; ++i) numbers += std::to_string(i) + (i % 7 == 0 ? "\n" : "  ");
  GameState s;
  EXPECT_TRUE(read_saved_game_text("A,B,C,D,E\r\n" + numbers, s).ok());
  EXPECT_EQ(s.income_tax_rate, 1.0f);
  EXPECT_EQ(s.term, 12.0f);
  EXPECT_EQ(s.year, 54.0f);
  EXPECT_EQ(s.reform_total, 61.0f);  // the second of its two fields
  EXPECT_EQ(s.core_expenditure, 60.0f);

  struct Case {
    const char* field;
    float value;
  };
  for (const Case& c : std::vector<Case>{{"1E+07", 1e7f},
                                         {"-.05", -0.05f},
                                         {"+7", 7.0f},
                                         {"12abc", 0.0f},
                                         {"nan", 0.0f},
                                         {"inf", 0.0f},
                                         {"1E+40", 0.0f},
                                         {"--1", 0.0f}}) {
    GameState t;
    EXPECT_TRUE(
        read_saved_game_text(std::string("A,B,C,D,E\n") + c.field + " " + numbers.substr(3), t)
            .ok());
    EXPECT_EQ(t.income_tax_rate, c.value) << c.field;
    EXPECT_EQ(t.corporation_tax_rate, 2.0f) << c.field;
  }

  GameState commas;
  EXPECT_TRUE(read_saved_game_text("A,B,C,D,E\n5,,6 " + numbers.substr(9), commas).ok());
  EXPECT_EQ(commas.income_tax_rate, 5.0f);
  EXPECT_EQ(commas.corporation_tax_rate, 0.0f);  // nothing stood between the two commas
  EXPECT_EQ(commas.tobacco_tax, 6.0f);
}

// Names from a file can carry neither control characters nor more than 255 characters.
TEST(SavedGameText, NamesAreSplitAtFourCommasAndCleaned) {
  const std::string numbers = numbers_of(saved_game_text(new_game_state(1)));
  GameState s;
  EXPECT_TRUE(read_saved_game_text(
                  " LAB\x1b[2JOUR ,,  X ,Y," + std::string(300, 'n') + ",Z\x7f\r\n" + numbers, s)
                  .ok());
  EXPECT_EQ(s.own_party, " LAB[2JOUR ");
  EXPECT_EQ(s.rival_party_1, "");
  EXPECT_EQ(s.rival_party_2, "  X ");
  EXPECT_EQ(s.rival_party_3, "Y");
  EXPECT_EQ(s.player_name, std::string(255, 'n'));
  EXPECT_EQ(s.term, 1.0f);
}

// Each of these ends before a field the game needs: the reader says what is missing, for the
// load screen to hand over with.
TEST(SavedGameText, AFileThatLacksAFieldSaysWhatIsMissing) {
  const std::string whole = saved_game_text(new_game_state(1));
  const std::string eleventh_cut = whole.substr(0, whole.size() - 8);  // " .15 " only
  for (const std::string& text :
       {std::string(), std::string("A,B,C,D,E"), std::string("A,B,C,D\r\n") + numbers_of(whole),
        whole.substr(0, whole.find(" 128000")), eleventh_cut}) {
    GameState s;
    const Result<void> read = read_saved_game_text(text, s);
    ASSERT_FALSE(read.ok()) << "read whole: " << text;
    EXPECT_EQ(read.why().rfind("the saved game ", 0), 0u) << read.why();
  }
}

}  // namespace
}  // namespace torvanex
