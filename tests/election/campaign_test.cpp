// The campaign as the player sees it: the weeks, the introduction, the units of the manifesto
// screen, the amended rating with another try, and what the campaign leaves for the next one.
#include "election/campaign.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/chosen_draws.hpp"
#include "support/game_states.hpp"
#include "support/game_terminal.hpp"
#include "support/paused_screens.hpp"

namespace torvanex {
namespace {

using testing_support::ChosenDraws;
using testing_support::GameTerminal;
using testing_support::new_game_state;
using testing_support::PausedScreens;
using testing_support::put_digits_ahead;

// The election year of a first term, with a campaign of `weeks` weeks drawn.
struct Campaign {
  explicit Campaign(int weeks, std::string_view keys) : Campaign(std::vector<int>{weeks}, keys) {}
  // The digits drawn for the weeks, the last of them from 2 to 5.
  Campaign(const std::vector<int>& week_digits, std::string_view keys) : t(keys) {
    s.term = 1.0f;
    s.year = 5.0f;
    s.popularity = 47.0f;
    put_digits_ahead(rng, week_digits);
  }
  // Runs the campaign until it ends; false when the keys ran out first.
  bool run() {
    try {
      run_campaign(t.out(), s, rng);
      return true;
    } catch (const Stop&) {
      return false;
    }
  }
  GameState s = testing_support::new_game_state();
  ChosenDraws rng;
  GameTerminal t;
};

struct UnitsCase {
  const char* name;
  const char* keys;  // on the manifesto screen
  const char* units[5];
  const char* left_row;
};

void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

class ManifestoUnits : public testing::TestWithParam<UnitsCase> {};

// The screen drawn again after the entries, waiting for the next key.
TEST_P(ManifestoUnits, FollowTheEntries) {
  const UnitsCase& c = GetParam();
  Campaign campaign(5, std::string(" ") + c.keys);
  EXPECT_FALSE(campaign.run());
  const ScreenModel& screen = campaign.t.screen();
  for (int row = 11; row <= 15; ++row) EXPECT_EQ(screen.text(row, 63, 4), c.units[row - 11]);
  EXPECT_EQ(screen.trimmed(17), c.left_row);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ManifestoUnits,
    testing::Values(
        UnitsCase{"NoneYet",
                  "",
                  {"   0", "   0", "   0", "   0", "   0"},
                  "    You have  1000  units to allocate"},
        UnitsCase{"AnEntryReplacesTheOld",
                  "1700\r1900\r",
                  {" 900", "   0", "   0", "   0", "   0"},
                  "    You have  100  units to allocate"},
        UnitsCase{"AllPlacedClearsTheOthers",
                  "1500\r5500\r3200\r",
                  {"   0", "   0", " 200", "   0", "   0"},
                  "    You have  800  units to allocate"},
        UnitsCase{"RefusedThenAccepted",
                  "1700\r2400\r300\r",
                  {" 700", " 300", "   0", "   0", "   0"},
                  "Although all your UNITS have been allocated you may still change the emphasis"},
        UnitsCase{"NegativeCountsAsItsSize",
                  "4-200\r",
                  {"   0", "   0", "   0", " 200", "   0"},
                  "    You have  800  units to allocate"},
        UnitsCase{"AFractionIsLeft",
                  "1999.5\r",
                  {"1000", "   0", "   0", "   0", "   0"},
                  "    You have  .5  units to allocate"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sum above 1000 is refused and the number is asked for again on the row below.
TEST(ManifestoUnits, ASumAboveAThousandIsAskedForAgain) {
  Campaign campaign(5, " 1700\r2400\r");
  EXPECT_FALSE(campaign.run());
  const ScreenModel& screen = campaign.t.screen();
  EXPECT_EQ(screen.trimmed(20),
            "                        Enter NUMBER of units to allocate to category 2 .? 400");
  EXPECT_EQ(screen.trimmed(21), "                   Insufficient Units - Please RE-ENTER.?");
  EXPECT_EQ(screen.text(12, 63, 4), "   0");  // the refused number is not shown
}

struct TakeBackCase {
  float term;
  const char* rating_row;
};

class TakeBack : public testing::TestWithParam<TakeBackCase> {};

// In the first term a gain accepted in an earlier campaign comes off at the start; later
// terms start afresh.
TEST_P(TakeBack, OnlyInTheFirstTerm) {
  Campaign campaign(3, "");
  campaign.s.term = GetParam().term;
  campaign.s.popularity = 60.0f;
  campaign.s.manifesto_gain = 30.0f;
  EXPECT_FALSE(campaign.run());
  EXPECT_EQ(campaign.t.screen().trimmed(11), GetParam().rating_row);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, TakeBack,
    testing::Values(TakeBackCase{1, "                   Your present rating is  30"},
                    TakeBackCase{2, "                   Your present rating is  60"}));

// Another try takes this week's gain off again and costs the week; the introduction is skipped.
TEST(AnotherTry, TakesTheGainBackAndCostsAWeek) {
  Campaign campaign(3, " 51000\r A");
  campaign.s.popularity = 75.0f;
  campaign.s.yearly_draw = 3.0f;  // the new game's taxes earn 15 + 30
  PausedScreens paused(campaign.t);
  EXPECT_FALSE(campaign.run());
  ASSERT_EQ(paused.screens.size(), 2u);
  EXPECT_EQ(paused.screens[1][8], "                             Weeks to Election :  2");
  EXPECT_EQ(paused.screens[1][6].substr(0, 28), "\xBA     Popularity Rating  35 ");
  EXPECT_EQ(campaign.t.screen().text(8, 32, 9), "MANIFESTO");
  EXPECT_EQ(campaign.s.manifesto_retry_flag, 1.0f);
  EXPECT_EQ(campaign.s.reform_pick_or_weeks, 2.0f);
}

struct RatingCase {
  float popularity;
  float rating;
  const char* rating_row;
};

class AmendedRating : public testing::TestWithParam<RatingCase> {};

// Accepting ends the campaign with the weeks still left and the gain kept for the next one.
TEST_P(AmendedRating, StaysFromEightToEighty) {
  Campaign campaign(3, "  ");
  campaign.s.popularity = GetParam().popularity;
  campaign.t.add_keys(" ");
  EXPECT_TRUE(campaign.run());
  EXPECT_EQ(campaign.s.popularity, GetParam().rating);
  EXPECT_EQ(campaign.t.screen().trimmed(20), GetParam().rating_row);
  EXPECT_EQ(campaign.s.reform_pick_or_weeks, 2.0f);
  EXPECT_EQ(campaign.s.manifesto_retry_flag, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ratings, AmendedRating,
    testing::Values(RatingCase{85, 80, "         Your amended POPULARITY rating is  80"},
                    RatingCase{5, 8, "         Your amended POPULARITY rating is  8"},
                    RatingCase{47.5f, 47, "         Your amended POPULARITY rating is  47"}));

// With two weeks the first weighing asks; the second ends the campaign at once, unshown, and
// leaves nothing for the next one.
TEST(LastWeek, EndsTheCampaignWithoutAQuestion) {
  Campaign campaign({9, 0, 2}, " A1500\r ");  // 9 and 0 are drawn again
  campaign.s.manifesto_retry_flag =
      manifesto_retry::another_try;  // an earlier campaign ended on another try
  PausedScreens paused(campaign.t);
  EXPECT_TRUE(campaign.run());
  ASSERT_EQ(paused.screens.size(), 2u);
  EXPECT_EQ(paused.screens[0][8], "                             Weeks to Election :  2");
  EXPECT_EQ(campaign.t.screen().trimmed(20), "");
  EXPECT_EQ(campaign.s.reform_pick_or_weeks, 0.0f);
  EXPECT_EQ(campaign.s.manifesto_retry_flag, 2.0f);
  EXPECT_EQ(campaign.s.manifesto_gain, 0.0f);
}

}  // namespace
}  // namespace torvanex
