// A whole term on a real (pseudo) terminal at 80 x 24: a new game with the instructions, four
// Budget Days with their help pages and a second thought at the review, a business revolt, the
// campaign, the election won and the game saved; then the game run again in the same folder
// restores it and goes on into the first Budget Day of term 2. Every wait polls for its text.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/tmux_session.hpp"

namespace {

using namespace torvanex::e2e;

// The three social reforms recognised in the term each hold the game for a pause of two seconds,
// and the election count takes a few seconds more: these waits get a longer deadline.
constexpr milliseconds after_a_pause{20000};
const std::string pound = "£";

// Starts the game from the pane's shell, which writes down how it ended. With the shared seed
// every figure below is the same in every run, as in the game's scripted form.
void start_the_game(const Tmux& tmux) {
  tmux.type(shell_quoted(game) + seed + "; echo status=$?");
  tmux.keys("Enter");
}

// The title, the instructions (all six pages), the name and the party.
void start_a_new_game_with_the_instructions(const Tmux& tmux) {
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  ASSERT_TRUE(tmux.answer(" ", "If you need instructions type"));
  EXPECT_TRUE(tmux.shows_with_attributes(reversed(" 'H' ")));

  ASSERT_TRUE(tmux.answer("H", "You are Prime Minister and Chancellor of the United Kingdom"));
  EXPECT_TRUE(tmux.shows("Popularity Rating out of 100"));
  ASSERT_TRUE(tmux.answer(" ", "The following information will be displayed:-"));
  EXPECT_TRUE(tmux.shows("COUNTRY PROFILE"));
  ASSERT_TRUE(tmux.answer(" ", "BUDGET DAY (TAXES)"));
  ASSERT_TRUE(tmux.answer(" ", "BUDGET DAY (BENEFITS)"));
  EXPECT_TRUE(tmux.shows("REFORM OPPORTUNITIES"));
  ASSERT_TRUE(tmux.answer(" ", "END OF YEAR"));
  ASSERT_TRUE(tmux.answer(" ", "Once all the seats have been declared"));
  EXPECT_TRUE(tmux.shows("ELECTION NIGHT"));
  ASSERT_TRUE(tmux.answer(" ", "PLEASE ENTER YOUR NAME"));

  ASSERT_TRUE(tmux.answer("Bob\r", "Press appropriate number (1-4)"));
  ASSERT_TRUE(tmux.answer("4", "You have chosen the   LIBERAL   Party. Is this correct? Y/N"));
  ASSERT_TRUE(tmux.answer("Y", "COUNTRY PROFILE"));
  EXPECT_EQ(tmux.missing(
                {"Right Honourable Bob MP ( LIBERAL )", "Term  1", "Year  1", "939,000 Companies"}),
            "");
  ASSERT_TRUE(tmux.answer(" ", "SHOPPING BASKET PRICES"));
  EXPECT_TRUE(tmux.shows("New Retail Price Index:  104"));
}

// Year 1: the tax help, a tax and three benefits changed, the benefit help, a small reform, then
// "Y" at the review and a second pass whose corporation tax of 70 % the business world refuses.
void play_the_first_year(const Tmux& tmux) {
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of tax to change (1-6), or  H  for HELP)."));
  EXPECT_TRUE(tmux.shows_with_attributes(reversed(" **  TAXES **")));
  EXPECT_EQ(tmux.missing({"1. Income tax..................... 30.0 %", "Retail Price Index  104"}),
            "");
  ASSERT_TRUE(tmux.answer("H", "NOTE:  You may only see this information once per year"));
  ASSERT_TRUE(tmux.answer(" ", "GUIDE TO TAXATION CHANGES"));
  EXPECT_EQ(tmux.missing({"Income tax (PAYE).(1%)............." + pound + "  2158  M.",
                          "Excise duties.(1p)................." + pound + "  16  M."}),
            "");
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of tax to change (1-6)."));
  EXPECT_FALSE(tmux.shows("for HELP", milliseconds(0)));  // the help comes once a year
  ASSERT_TRUE(tmux.answer("1", "Enter  FUTURE RATE  for category 1 then <CR> ?"));
  ASSERT_TRUE(tmux.answer("35\r", "1. Income tax..................... 35.0 %"));

  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of BENEFIT  to change(1-3), or  H  for HELP."));
  ASSERT_TRUE(tmux.answer("h", "You may see this information only once per year of office."));
  EXPECT_TRUE(tmux.shows_with_attributes(reversed("  COSTS OF BENEFITS")));
  ASSERT_TRUE(
      tmux.answer(" ", "Child Allowance costs...................... " + pound + "  520   M."));
  EXPECT_TRUE(tmux.shows("Old Age Pension costs...................... " + pound + "  624   M."));
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of BENEFIT to change."));
  ASSERT_TRUE(tmux.answer("18\r", "1. Child Allowance.............." + pound + "   8.00"));
  ASSERT_TRUE(tmux.answer("252\r", "2. Old Age Pension.............." + pound + "  52.00"));
  ASSERT_TRUE(tmux.answer("340\r", "3. Unemployment benefits........." + pound + " 40.00"));

  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX number of reform to change"));
  ASSERT_TRUE(tmux.answer("1100\r", "Total         100 M."));

  ASSERT_TRUE(tmux.answer(" ", "PROPOSED CHANGES FOR YEAR  1 , TERM  1 ."));
  EXPECT_TRUE(tmux.shows("Income tax........ 35.0 %     Corporation Tax..... 50.0 %"));
  EXPECT_TRUE(tmux.shows("Child Allowance.." + pound + "  8.00      Old Age Pension...." + pound +
                         " 52.00"));
  EXPECT_TRUE(tmux.shows("Improvement of the Health Service......" + pound + "     100 M."));
  EXPECT_TRUE(tmux.shows_with_attributes(reversed("'Y/N'")));

  // The second pass keeps what the first one set.
  ASSERT_TRUE(tmux.answer("Y", "Enter PREFIX of tax to change (1-6)."));
  EXPECT_TRUE(tmux.shows("1. Income tax..................... 35.0 %"));
  ASSERT_TRUE(tmux.answer("270\r", "2. Corporation tax................ 70.0 %"));
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of BENEFIT to change."));
  EXPECT_TRUE(tmux.shows("3. Unemployment benefits........." + pound + " 40.00"));
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX number of reform to change"));
  EXPECT_TRUE(tmux.shows("Total         100 M."));
  ASSERT_TRUE(tmux.answer("1700\r2700\r3700\r4700\r5700\r", "Total        3500 M."));

  // No review after the second pass: the reform is recognised, then the year ends in the revolt.
  ASSERT_TRUE(tmux.answer(" ", "A SOCIAL REFORM HAS BEEN RECOGNIZED"));
  ASSERT_TRUE(tmux.shows("The Institute of Directors and the CBI have threatened to withdraw their",
                         after_a_pause));
  // The banner's last frame: a reverse bar across the row with the word at its end.
  EXPECT_TRUE(tmux.shows_with_attributes(reversed(std::string(65, ' ') + "** NEWS **")));
  EXPECT_TRUE(tmux.shows("The CABINET supports this move and the tax is to be reduced to 52.50 %"));
}

// What the yearly reports of years 2 to 5 show.
struct Reports {
  int year;
  const char* companies;           // on the country profile
  const char* retail_price_index;  // the basket's new index
};

// How a Budget Day of years 2 to 4 is played and how it ends.
struct BudgetDay {
  const char* taxes;       // typed on the tax screen
  const char* tax_shown;   // what the tax screen then shows
  bool reform_recognised;  // else the review comes, answered "N"
};

// The country profile and the shopping basket of a year.
void see_the_yearly_reports(const Tmux& tmux, const Reports& reports) {
  ASSERT_TRUE(tmux.shows("COUNTRY PROFILE", after_a_pause));
  EXPECT_EQ(tmux.missing({"Year  " + std::to_string(reports.year), reports.companies}), "");
  ASSERT_TRUE(tmux.answer(" ", "SHOPPING BASKET PRICES"));
  EXPECT_TRUE(tmux.shows(std::string("New Retail Price Index:  ") + reports.retail_price_index));
}

// A Budget Day of years 2 to 4: taxes, no benefit changed, 800 on each reform.
void play_a_budget_day(const Tmux& tmux, int year, const BudgetDay& day) {
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of tax to change (1-6), or  H  for HELP)."));
  ASSERT_TRUE(tmux.answer(day.taxes, day.tax_shown));
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of BENEFIT  to change(1-3), or  H  for HELP."));
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX number of reform to change"));
  ASSERT_TRUE(tmux.answer("1800\r2800\r3800\r4800\r5800\r", "Total        4000 M."));
  if (day.reform_recognised) {
    ASSERT_TRUE(tmux.answer(" ", "A SOCIAL REFORM HAS BEEN RECOGNIZED"));
    return;
  }
  ASSERT_TRUE(
      tmux.answer(" ", "PROPOSED CHANGES FOR YEAR  " + std::to_string(year) + " , TERM  1 ."));
  tmux.type("N");
}

// Year 5: the campaign with its introduction and a manifesto of 700 and 300 units, the count, the
// result and the end-of-term menu.
void win_the_election(const Tmux& tmux) {
  ASSERT_TRUE(
      tmux.answer(" ", "A General election must take place in  5  weeks' time.", after_a_pause));
  EXPECT_TRUE(tmux.shows("Your present rating is  38"));
  ASSERT_TRUE(tmux.answer(" ", "You have  1000  units to allocate"));
  EXPECT_TRUE(tmux.shows_with_attributes(reversed(" MANIFESTO")));
  ASSERT_TRUE(tmux.answer("1", "Enter NUMBER of units to allocate to category 1 ."));
  ASSERT_TRUE(tmux.answer("700\r", "You have  300  units to allocate"));
  EXPECT_TRUE(tmux.shows("1. Inflation...........................................     700"));
  ASSERT_TRUE(tmux.answer("2300\r", "Although all your UNITS have been allocated"));
  EXPECT_TRUE(tmux.shows("2. Unemployment........................................     300"));
  ASSERT_TRUE(tmux.answer(" ", "Your amended POPULARITY rating is"));
  EXPECT_TRUE(tmux.shows_with_attributes("rating is " + reversed(" 44")));

  ASSERT_TRUE(tmux.answer(" ", "ELECTION NIGHT"));
  ASSERT_TRUE(tmux.shows_with_attributes(
      reversed(" <<<<<<<<<<<<< ELECTED ELECTED ELECTED ELECTED >>>>>>>>>>>>>"), after_a_pause));
  EXPECT_EQ(tmux.missing({"Total seats declared.....651", "LIBERAL                      342"}), "");
  EXPECT_TRUE(tmux.shows_with_attributes(reversed("  RESULT")));
  EXPECT_TRUE(tmux.shows("Popularity Rating  44"));
  ASSERT_TRUE(tmux.answer(" ", "Do you wish to:"));
  EXPECT_TRUE(tmux.shows("3... Save this game for future use ?"));
}

TEST(TtyWholeTerm, ATermPlayedThroughAndSavedGoesOnInTheNextRun) {
  Tmux tmux("sh");
  start_the_game(tmux);
  ASSERT_NO_FATAL_FAILURE(start_a_new_game_with_the_instructions(tmux));
  ASSERT_NO_FATAL_FAILURE(play_the_first_year(tmux));

  // clang-format off
  const struct { Reports reports; BudgetDay day; } years[] = {
      {{2, "966,000 Companies", "111"}, {"260\r",      "2. Corporation tax................ 60.0 %", true}},
      {{3, "930,000 Companies", "118"}, {"260\r",      "2. Corporation tax................ 60.0 %", true}},
      {{4, "923,000 Companies", "120"}, {"260\r325\r", "3. Value Added tax................ 25.0 %", false}},
  };
  // clang-format on
  tmux.type(" ");  // the revolt's space bar
  for (const auto& [reports, day] : years) {
    ASSERT_NO_FATAL_FAILURE(see_the_yearly_reports(tmux, reports));
    ASSERT_NO_FATAL_FAILURE(play_a_budget_day(tmux, reports.year, day));
  }
  ASSERT_NO_FATAL_FAILURE(see_the_yearly_reports(tmux, {5, "810,000 Companies", "128"}));
  EXPECT_TRUE(tmux.shows("Unemployment  4.7  million(s)"));
  ASSERT_NO_FATAL_FAILURE(win_the_election(tmux));

  ASSERT_TRUE(tmux.answer("3", "Please enter a file name (maximum of 8 characters)."));
  tmux.type("TERM1\r");
  ASSERT_TRUE(tmux.shows("status=0"));  // saved; no ORVALE on the PATH of the test: a plain end
  // Once the terminal is restored, the shell's screen shows where the game went.
  EXPECT_TRUE(tmux.shows("Saved as TERM1.TVX in " + tmux.folder() + "."));
  std::ifstream saved(tmux.folder() + "/TERM1.TVX");
  std::string parties;
  ASSERT_TRUE(std::getline(saved, parties));
  EXPECT_EQ(parties, " LIBERAL , LABOUR , CONSERVATIVE , SOCIAL DEMOCRAT ,Bob\r");  // CR LF

  // The next run in the same folder: "Y", the name, and term 2 begins with the reports.
  start_the_game(tmux);
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  ASSERT_TRUE(tmux.answer("Y", "The following files are available:-"));
  EXPECT_TRUE(tmux.shows("TERM1.TVX"));
  ASSERT_TRUE(tmux.answer("TERM1\r", "COUNTRY PROFILE"));
  // The almanac of the restored game begins with the first year of the term that was saved.
  ASSERT_TRUE(tmux.answer("?", " ALMANAC   Bob MP (LIBERAL)"));
  EXPECT_EQ(tmux.row(3).substr(0, 6), "  1  1");
  ASSERT_TRUE(tmux.answer(" ", "COUNTRY PROFILE"));
  EXPECT_EQ(tmux.missing({"Right Honourable Bob MP ( LIBERAL )", "Term  2", "Social Reforms  0",
                          "Year  1", "Popularity Rating  44"}),
            "");
  ASSERT_TRUE(tmux.answer(" ", "SHOPPING BASKET PRICES"));
  EXPECT_TRUE(tmux.shows("New Retail Price Index:  136"));
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of tax to change (1-6), or  H  for HELP)."));
  EXPECT_EQ(tmux.missing({"Term  2", "Retail Price Index  136",
                          "2. Corporation tax................ 60.0 %",
                          "3. Value Added tax................ 25.0 %"}),
            "");
}

}  // namespace
