// The news events as the player sees them: what sets each one off, its screen under the NEWS
// banner, and what it does to the country.
#include "economy/events.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/chosen_draws.hpp"
#include "support/fixture_file.hpp"
#include "support/game_states.hpp"
#include "support/game_terminal.hpp"
#include "support/paused_screens.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::ChosenDraws;
using testing_support::GameTerminal;
using testing_support::new_game_state;
using testing_support::put_digits_ahead;
using testing_support::read_fixture;
using testing_support::trimmed_rows;

// Any of the five checks, as the year cycle makes it.
using Check = std::function<void(Console&, GameState&, DrawSource&)>;

// Adapters give the checks that take no draws the three-argument shape of Check; rioting and the
// corporation tax revolt fit it as they are. Check returns void, so the AfterEvent that
// check_law_and_order returns is dropped here, and the tests of that result call the function
// directly.
const Check law_and_order = [](Console& con, GameState& s, DrawSource&) {
  check_law_and_order(con, s);
};
const Check rioting = check_rioting;
const Check benefit_warnings = [](Console& con, GameState& s, DrawSource&) {
  check_benefit_warnings(con, s);
};
const Check income_tax_revolt = [](Console& con, GameState& s, DrawSource&) {
  check_income_tax_revolt(con, s);
};
const Check corporation_tax_revolt = check_corporation_tax_revolt;

// A country where every event's condition holds, so each case below changes one figure.
GameState troubled_country() {
  GameState s = new_game_state();
  s.year = 3.0f;
  // Above the 3.05 that law and order must pass. Its whole part, 3, also sets the riot odds: the
  // digit less 3 must be 1 or less, so 4 starts riots and 5 does not.
  s.unemployment = 3.1f;
  s.inflation = 0.12f;
  // One point under the 22 at which rioting no longer comes.
  s.popularity = 21.0f;
  s.social_reforms = 1.0f;
  // Law and order breaks down only after earlier riots, while rioting needs a calm country. One
  // state cannot serve both, so the rioting cases set this field back to calm.
  s.public_order = public_order_state::after_rioting;
  // 75 / 50 is exactly 1.5, the lowest quotient that gives the WARNING in place of the BEWARE.
  s.benefits_benchmark = 75.0f;
  s.benefits_sum = 50.0f;
  s.income_tax_rate = 0.58f;
  s.corporation_tax_rate = 0.72f;
  return s;
}

// What a check showed: the rows as they stood at its pause or its space-bar wait (none when no
// event came), and every byte it sent.
struct Shown {
  // Indexed by screen, then by row: screens[0][8] is row 8 of the first screen caught.
  std::vector<std::vector<std::string>> screens;
  std::vector<int> pauses;
  std::string bytes;
};

// Runs one check on a terminal of its own. The state is the caller's, so whatever the check
// changed before it paused or stopped can be examined afterwards.
Shown run_check(const Check& check, GameState& s, DrawSource& rng) {
  GameTerminal t;  // no keys: an event that waits for the space bar stops there
  testing_support::PausedScreens paused(t);
  try {
    check(t.out(), s, rng);
  } catch (const Stop&) {
    // A wait for a key is not a pause, so PausedScreens has no record of it. The screen has to be
    // taken here, once Stop has ended the wait.
    paused.screens.push_back(trimmed_rows(t.screen()));
  }
  return {paused.screens, paused.counts, t.bytes()};
}

// One change to troubled_country() and what the check must then show. The change is applied before
// the check runs, and drawn_digit matters only to checks that draw.
struct BoundaryCase {
  const char* name;
  Check check;
  std::function<void(GameState&)> change;
  int drawn_digit;    // the first digit drawn
  const char* row_8;  // a word of the event's row 8, or "" when nothing may happen
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoundaryCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

class EventBoundaries : public testing::TestWithParam<BoundaryCase> {};

TEST_P(EventBoundaries, SetOffTheEventOnlyPastTheLimit) {
  const BoundaryCase& c = GetParam();
  GameState s = troubled_country();
  c.change(s);
  ChosenDraws rng;
  put_digits_ahead(rng, {c.drawn_digit});
  const Shown shown = run_check(c.check, s, rng);
  // Nothing may happen means no output at all: a check that only cleared the screen or printed the
  // banner would fail here too.
  if (std::string(c.row_8).empty()) {
    EXPECT_EQ(shown.bytes, "");
    return;
  }
  // An assertion rather than an expectation, because the next line indexes screens[0], which does
  // not exist when no event came.
  ASSERT_EQ(shown.screens.size(), 1u);
  EXPECT_NE(shown.screens[0][8].find(c.row_8), std::string::npos) << shown.screens[0][8];
}

INSTANTIATE_TEST_SUITE_P(
    Limits, EventBoundaries,
    testing::Values(
        BoundaryCase{"InflationExactly12", law_and_order, [](GameState&) {}, 0, "Law and Order"},
        BoundaryCase{"UnemploymentExactly305", law_and_order,
                     [](GameState& s) { s.unemployment = 3.05f; }, 0, ""},
        BoundaryCase{"InflationBelow12", law_and_order, [](GameState& s) { s.inflation = 0.1199f; },
                     0, ""},
        BoundaryCase{"NoRiotsYet", law_and_order,
                     [](GameState& s) { s.public_order = public_order_state::calm; }, 0, ""},
        BoundaryCase{"RiotDrawOf1", rioting,
                     [](GameState& s) { s.public_order = public_order_state::calm; }, 4, "rioting"},
        BoundaryCase{"RiotDrawOf2", rioting,
                     [](GameState& s) { s.public_order = public_order_state::calm; }, 5, ""},
        BoundaryCase{"RiotsAlreadyHappened", rioting, [](GameState&) {}, 0, ""},
        BoundaryCase{"RiotsInYear2", rioting,
                     [](GameState& s) {
                       // Calm has to be restored in each of these cases. Left at after_rioting,
                       // the riots would be ruled out by that alone and the case would pass
                       // without testing its own figure.
                       s.public_order = public_order_state::calm;
                       s.year = 2.0f;
                     },
                     0, ""},
        BoundaryCase{"RiotsInYear1", rioting,
                     [](GameState& s) {
                       s.public_order = public_order_state::calm;
                       s.year = 1.0f;
                     },
                     0, ""},
        BoundaryCase{"TwoSocialReforms", rioting,
                     [](GameState& s) {
                       s.public_order = public_order_state::calm;
                       s.social_reforms = 2.0f;
                     },
                     0, ""},
        BoundaryCase{"Popularity22", rioting,
                     [](GameState& s) {
                       s.public_order = public_order_state::calm;
                       s.popularity = 22.0f;
                     },
                     0, ""},
        BoundaryCase{"Unemployment23", rioting,
                     [](GameState& s) {
                       s.public_order = public_order_state::calm;
                       // The digit 0 less the 2 whole millions is well within the riot odds, so
                       // only the unemployment limit can stop the event here.
                       s.unemployment = 2.3f;
                     },
                     0, ""},
        BoundaryCase{"QuotientExactly13", benefit_warnings,
                     [](GameState& s) {
                       // Dividing by 1 is exact, so the quotient is the very float written here
                       // and no rounding can push it across the limit.
                       s.benefits_benchmark = 1.3f;
                       s.benefits_sum = 1.0f;
                     },
                     0, ""},
        BoundaryCase{"QuotientJustAbove13", benefit_warnings,
                     [](GameState& s) {
                       s.benefits_benchmark = 1.3001f;
                       s.benefits_sum = 1.0f;
                     },
                     0, "BEWARE"},
        BoundaryCase{"QuotientJustBelow15", benefit_warnings,
                     [](GameState& s) {
                       s.benefits_benchmark = 1.4999f;
                       s.benefits_sum = 1.0f;
                     },
                     0, "BEWARE"},
        BoundaryCase{"QuotientExactly15", benefit_warnings, [](GameState&) {}, 0, "WARNING"},
        BoundaryCase{"IncomeTaxExactly50", income_tax_revolt,
                     [](GameState& s) { s.income_tax_rate = 0.5f; }, 0, ""},
        BoundaryCase{"IncomeTaxAbove50", income_tax_revolt,
                     [](GameState& s) { s.income_tax_rate = 0.501f; }, 0, "WETS"},
        BoundaryCase{"CorporationTaxExactly65", corporation_tax_revolt,
                     [](GameState& s) { s.corporation_tax_rate = 0.65f; }, 0, ""},
        BoundaryCase{"CorporationTaxAbove65", corporation_tax_revolt,
                     [](GameState& s) { s.corporation_tax_rate = 0.651f; }, 0, "CBI"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rioting digit is drawn on every check, the calm country's and the first years' too, with
// 8 and 9 drawn again.
TEST(RiotingCheck, DrawsItsDigitWhateverTheCountry) {
  for (float public_order : {0.0f, 1.0f, 2.0f}) {
    for (float year : {1.0f, 2.0f, 5.0f}) {
      GameState s = new_game_state();
      s.public_order = public_order;
      s.year = year;
      ChosenDraws rng;
      // 8 and 9 are refused, 7 is taken and the 0 is left over, hence one digit still ahead. A
      // check that returned before drawing would leave all four.
      put_digits_ahead(rng, {8, 9, 7, 0});
      run_check(rioting, s, rng);
      EXPECT_EQ(rng.draws_ahead(), 1u) << public_order << " in year " << year;
    }
  }
}

struct RiotChance {
  float unemployment;
  int riots_in_8;  // of the eight digits 0 to 7
};

void PrintTo(const RiotChance& c, std::ostream* os) { *os << "unemployment " << c.unemployment; }

class RiotingChance : public testing::TestWithParam<RiotChance> {};

// The whole millions out of work come off the digit, so the worse the slump the likelier riots.
TEST_P(RiotingChance, GrowsWithTheWholeMillionsOutOfWork) {
  int riots = 0;
  for (int d = 0; d <= 7; ++d) {
    // A fresh country for each digit: a riot moves public_order on from calm, which would block
    // the riots of the digits after it.
    GameState s = troubled_country();
    s.public_order = public_order_state::calm;
    s.unemployment = GetParam().unemployment;
    ChosenDraws rng;
    put_digits_ahead(rng, {d});
    run_check(rioting, s, rng);
    riots += s.public_order == public_order_state::after_rioting ? 1 : 0;
  }
  // With 2.5 million the digit loses 2, so 0 to 3 give 1 or less: 4 riots. With 5 million 0 to 6
  // do, and with 7 million all eight.
  EXPECT_EQ(riots, GetParam().riots_in_8);
}

INSTANTIATE_TEST_SUITE_P(Slumps, RiotingChance,
                         testing::Values(RiotChance{2.5f, 4}, RiotChance{5.0f, 7},
                                         RiotChance{7.0f, 8}));

TEST(RiotingEvent, HeadlinesTheRiotsAndEndsTheCalm) {
  GameState s = troubled_country();
  s.public_order = public_order_state::calm;
  ChosenDraws rng;
  put_digits_ahead(rng, {0});
  GameTerminal t;
  check_rioting(t.out(), s, rng);
  EXPECT_EQ(s.public_order, 1.0f);
  EXPECT_EQ(t.pauses(), std::vector<int>{4000});
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(screen.trimmed(2).substr(65), "** NEWS **");
  // The 68 characters fill columns 4 to 71, blanks at both ends included. The checks below test
  // the edges of that band: 71 is its last column and 72 the first outside it.
  EXPECT_EQ(screen.text(8, 4, 68),
            "  Severe rioting has occured in many large cities during the year.  ");
  EXPECT_TRUE(screen.reverse(8, 4));
  EXPECT_TRUE(screen.cell(8, 71).emphasis);
  EXPECT_FALSE(screen.reverse(8, 72));
  EXPECT_EQ(screen.cursor_row(), 12);
}

// Announced three times over, then the election comes at once, with no campaign.
TEST(LawAndOrderEvent, ForcesAnElectionAtOnce) {
  GameState s = troubled_country();
  GameTerminal t;
  EXPECT_EQ(check_law_and_order(t.out(), s), AfterEvent::election_now);
  // Besides the returned value, the event leaves its mark in the state: the election is flagged as
  // forced and public_order drops from 1 to 0.
  EXPECT_EQ(s.forced_election, 1.0f);
  EXPECT_EQ(s.public_order, 0.0f);
  EXPECT_EQ(t.screen().bells(), 3);
  EXPECT_EQ(t.pauses(), std::vector<int>{4000});
  EXPECT_EQ(t.screen().trimmed(8),
            "Law and Order has broken down. A GENERAL ELECTION must take place IMMEDIATELY");
  // The message is 77 characters long, so column 76 is its last: the reverse video reaches the end
  // of the text.
  EXPECT_TRUE(t.screen().reverse(8, 76));
  EXPECT_EQ(t.screen().cursor_row(), 13);
}

TEST(LawAndOrderEvent, ACountryThatHoldsTogetherGoesOn) {
  GameState s = troubled_country();
  // Just under the 12 % limit, with riots and unemployment still past theirs. The check must then
  // leave both state fields as they were.
  s.inflation = 0.11f;
  GameTerminal t;
  EXPECT_EQ(check_law_and_order(t.out(), s), AfterEvent::go_on);
  EXPECT_EQ(s.public_order, 1.0f);
  EXPECT_EQ(s.forced_election, 0.0f);
}

TEST(BenefitWarnings, BewareStandsAboveTheEmphasisedWarning) {
  GameState s = troubled_country();
  // 70 / 50 = 1.4, between the 1.3 that must be passed for BEWARE and the 1.5 that brings the
  // WARNING.
  s.benefits_benchmark = 70.0f;
  ChosenDraws rng;
  const Shown shown = run_check(benefit_warnings, s, rng);
  ASSERT_EQ(shown.screens.size(), 1u);
  EXPECT_EQ(shown.pauses, std::vector<int>{4000});
  EXPECT_EQ(shown.screens[0][8], std::string(34, ' ') + "BEWARE");
  EXPECT_EQ(shown.screens[0][9], "");
  EXPECT_EQ(shown.screens[0][10],
            std::string(16, ' ') + "Social Benefits are falling behind inflation");
}

TEST(BenefitWarnings, WarningSaysBadlyWithEmphasis) {
  GameState s = troubled_country();
  GameTerminal t;
  check_benefit_warnings(t.out(), s);
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(screen.trimmed(8), std::string(29, ' ') + "    WARNING");
  // The word WARNING ends at column 39. Column 42 shows that the reverse band runs on over blanks,
  // which trimmed() would not reveal.
  EXPECT_TRUE(screen.reverse(8, 42));
  EXPECT_EQ(screen.trimmed(10),
            std::string(9, ' ') + " Social Benefits are falling badly behind Inflation");
  // Columns 38 to 42 hold the word "badly"; its neighbours on both sides must stay plain.
  EXPECT_FALSE(screen.cell(10, 37).emphasis);
  EXPECT_TRUE(screen.cell(10, 38).emphasis);
  EXPECT_TRUE(screen.cell(10, 42).emphasis);
  EXPECT_FALSE(screen.cell(10, 43).emphasis);
  EXPECT_EQ(t.pauses(), std::vector<int>{4000});
}

class PartyRebellion : public testing::TestWithParam<float> {};

// The old rate on row 8, the cut rate on row 10: the higher the year's demand level, the
// less the WETS ask.
TEST_P(PartyRebellion, CutsTheIncomeTaxByTheYearsDemandLevel) {
  // Indexed by the demand level: 40 % plus 2 points a level, so level 3 gives 46 %.
  const float wanted[] = {0.40f, 0.42f, 0.44f, 0.46f, 0.48f};
  const char* shown_rate[] = {" 40 ", " 42 ", " 44 ", " 46 ", " 48 "};
  GameState s = troubled_country();
  s.income_tax_rate = 0.6f;
  s.yearly_draw = GetParam();
  GameTerminal t;
  check_income_tax_revolt(t.out(), s);
  // The level serves as an index into both tables, so the parameters must be whole numbers from 0
  // to 4.
  const int level = static_cast<int>(GetParam());
  EXPECT_FLOAT_EQ(s.income_tax_rate, wanted[level]);
  EXPECT_EQ(t.screen().trimmed(8),
            std::string(11, ' ') + "Party WETS have rebelled against 60.0% income tax");
  EXPECT_EQ(t.screen().trimmed(10),
            std::string(14, ' ') + "It must be reduced to " + shown_rate[level] + " %");
  // Column 36 is the blank in front of the rate: the reverse video covers the padding as well as
  // the digits.
  EXPECT_TRUE(t.screen().reverse(10, 36));
  EXPECT_EQ(t.pauses(), std::vector<int>{4000});
}

INSTANTIATE_TEST_SUITE_P(DemandLevels, PartyRebellion,
                         testing::Values(0.0f, 1.0f, 2.0f, 3.0f, 4.0f));

class BusinessThreat : public testing::TestWithParam<int> {};

// Digits above 5 are drawn again; the one that stands sets the cut, in steps of 2.5 %.
TEST_P(BusinessThreat, CutsTheCorporationTaxByTheDigitDrawn) {
  // 50 % plus 2.5 points for each unit of the digit, so 3 gives 57.5 %.
  const float wanted[] = {0.5f, 0.525f, 0.55f, 0.575f, 0.6f, 0.625f};
  const char* shown_rate[] = {"50.00", "52.50", "55.00", "57.50", "60.00", "62.50"};
  const int k = GetParam();
  GameState s = troubled_country();
  ChosenDraws rng;
  put_digits_ahead(rng, {9, 6, k});
  const Shown shown = run_check(corporation_tax_revolt, s, rng);
  EXPECT_EQ(rng.draws_ahead(), 0u);
  // The run ended with Stop at the space-bar wait, yet the rate is already cut: the check changes
  // the state before it waits.
  EXPECT_FLOAT_EQ(s.corporation_tax_rate, wanted[k]);
  ASSERT_EQ(shown.screens.size(), 1u);
  EXPECT_EQ(shown.screens[0][11],
            "    The CABINET supports this move and the tax is to be reduced to " +
                std::string(shown_rate[k]) + " %");
  EXPECT_EQ(shown.screens[0][22], "Press  SPACE BAR  to continue.");
  EXPECT_TRUE(shown.pauses.empty());
}

// The end of Range is exclusive, so this gives the digits 0 to 5, one for each entry of the
// tables.
INSTANTIATE_TEST_SUITE_P(Digits, BusinessThreat, testing::Range(0, 6));

// Only the space bar ends the business threat.
TEST(BusinessThreat, WaitsForTheSpaceBar) {
  GameState s = troubled_country();
  ChosenDraws rng;
  put_digits_ahead(rng, {0});
  GameTerminal t("\rx1 ");
  check_corporation_tax_revolt(t.out(), s, rng);
  // Return, x and 1 are read and ignored; the fourth key, the space, ends the wait.
  EXPECT_EQ(t.polls(), 4);
  EXPECT_TRUE(t.screen().cursor_visible());
}

// Income tax 58 % with the year's demand level 2, corporation tax 72 % and the digit 3: the
// rebellion and then the threat that end the first year of the reference game.
TEST(EventsReferenceStream, RevoltsAtTheEndOfTheYearMatchByteForByte) {
  const std::string stream = read_fixture("scripted/events-revolt.out");
  const std::string wait_end = " to continue.\r\n\033y5\r\n";
  // The part compared starts at the first screen clear after the 'Y/N' prompt and runs through the
  // end of the first space-bar wait that follows. If the start is not found, substr throws and the
  // test fails.
  const size_t from = stream.find("\033E\r\n", stream.find("'Y/N'"));
  const size_t to = stream.find(wait_end, from) + wait_end.size();
  GameState s = new_game_state();
  s.income_tax_rate = 0.58f;
  s.corporation_tax_rate = 0.72f;
  s.yearly_draw = 2.0f;
  ChosenDraws rng;
  put_digits_ahead(rng, {3});
  GameTerminal t(" ");
  // Both checks write to one terminal, so their order is part of the expected bytes: the rebellion
  // cuts 58 % to 44 %, then the threat cuts 72 % to 57.5 % and takes the one space supplied.
  check_income_tax_revolt(t.out(), s);
  check_corporation_tax_revolt(t.out(), s, rng);
  EXPECT_EQ(t.bytes(), stream.substr(from, to - from));
}

}  // namespace
}  // namespace torvanex
