// Whole elections played by the driver from a saved game of the fifth year of a second term,
// forced so that no campaign comes first: the keys of a lost election, a run of hung results
// with the further elections that follow them at once, and a count too large for its loop.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "election/election.hpp"
#include "game/driver.hpp"
#include "state/faults.hpp"
#include "state/random_source.hpp"
#include "state/saved_game_text.hpp"
#include "support/game_options.hpp"
#include "support/game_states.hpp"
#include "support/memory_save_directory.hpp"
#include "support/paused_screens.hpp"
#include "support/scripted_game.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::PausedScreens;

// A game with `seed` whose saves hold `saved` as GAME.TVX.
DriverOptions restoring(std::uint32_t seed, const GameState& saved) {
  auto saves = std::make_shared<MemorySaveDirectory>();
  saves->add("GAME.TVX", saved_game_text(saved));
  return testing_support::game_options(seed, "00:00:00", saves);
}

// A second term's fifth year with `social_reforms` reforms and a forced election; loading it
// runs the model, shows the two reports and holds the election at once.
GameState election_year(float social_reforms) {
  GameState s = testing_support::new_game_state(1);
  s.term = 2.0f;
  s.year = 5.0f;
  s.social_reforms = social_reforms;
  s.forced_election = forced_election_state::forced;
  return s;
}

// "Y", the file's name and the space bar at the two reports.
const std::string load_and_reports = "YGAME\r  ";

struct LostCase {
  const char* name;
  std::uint32_t seed;  // seed 1 loses to one rival, seed 8 to a coalition
  const char* key;
  bool restarted, hand_over;
  const char* last_row;  // row 19 as the game leaves it
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LostElection : public testing::TestWithParam<LostCase> {};

TEST_P(LostElection, EndsOrStartsAgainAsTheKeySays) {
  const LostCase& c = GetParam();
  TestTerminal t(load_and_reports + c.key);
  ProgramExit exit;
  bool keys_ran_out = false;
  try {
    exit = run_game(t.out(), restoring(c.seed, election_year(0.0f)));
  } catch (const Stop&) {
    keys_ran_out = true;
  }
  EXPECT_EQ(keys_ran_out, c.restarted);
  if (c.restarted) {
    // A new run: the title, then the load-or-new prompt waits for its key.
    EXPECT_EQ(t.screen().trimmed(19),
              std::string(18, ' ') + "If you wish to load a previously saved game");
  } else {
    EXPECT_EQ(exit.hand_over, c.hand_over);
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(t.screen().trimmed(19), c.last_row);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LostElection,
    testing::Values(
        LostCase{"ToOneRivalE", 1, "E", false, true, ""},
        LostCase{"ToOneRivalA", 1, "a", true, false, ""},
        LostCase{"ToACoalitionE", 8, "e", false, false,
                 " You have lost the election. The next Goverment will be formed by a coalition"},
        LostCase{"ToACoalitionA", 8, "A", true, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Seed 24 with two social reforms: three hung results, each followed at once by another night,
// then a coalition. From the second hung result on the popularity suffers, with its message.
TEST(HungResults, AreFollowedAtOnceByFurtherElections) {
  TestTerminal t(load_and_reports + "  e");
  PausedScreens paused(t);
  const ProgramExit exit = run_game(t.out(), restoring(24, election_year(2.0f)));
  int hung = 0;
  for (const auto& screen : paused.screens)
    if (screen[21].find("THERE MUST BE A FURTHER ELECTION") != std::string::npos) ++hung;
  EXPECT_EQ(hung, 3);
  size_t damage_messages = 0;
  for (size_t at = 0; (at = t.bytes().find("Due to this third election", at)) != std::string::npos;
       ++at)
    ++damage_messages;
  EXPECT_EQ(damage_messages, 2u);
  EXPECT_FALSE(exit.hand_over);
  EXPECT_EQ(t.screen().trimmed(20).substr(0, 8), " of the ");
}

// Social reforms that give a batch more seats than a 16-bit count holds: with the error handling
// in force the count stops at once with the fault that hands over, saying why. (A saved game
// cannot bring so many: the load refuses them as invalid data.)
TEST(ElectionFaults, ACountBeyondSixteenBitsHandsOverWithAReason) {
  GameState s = election_year(1e6f);
  s.fault_policy = FaultPolicy::raise;
  TestTerminal t;
  RandomSource rng;
  rng.seed(1);
  try {
    run_election(t.out(), s, rng);
    ADD_FAILURE() << "the count went on";
  } catch (const GameFault& fault) {
    EXPECT_EQ(fault.kind(), FaultKind::other);
    EXPECT_STREQ(fault.what(), "election count out of range");
  }
  // Restored from a file, the same game is invalid data before any count.
  TestTerminal loading("YGAME\r");
  testing_support::play_until_keys_run_out(loading, restoring(1, election_year(1e6f)));
  EXPECT_EQ(loading.screen().trimmed(15), "Invalid data in file.");
}

// A restored game on the brink of the breakdown of law and order (after rioting, with
// unemployment above 3.05 million and inflation at 12 %), but popular and with three social
// reforms to show.
GameState popular_on_the_brink() {
  GameState s = testing_support::new_game_state();
  s.term = 2.0f;
  s.year = 1.0f;
  s.benefits_sum = 68.5f;
  s.benefits_benchmark = 77.0f;
  s.unemployment = 3.1f;
  s.inflation = 0.12f;
  s.public_order = public_order_state::after_rioting;
  s.popularity = 100.0f;
  s.social_reforms = 3.0f;
  return s;
}

// The breakdown at the top of the second year brings the election at once, in that year and
// without a campaign; the win starts the next term at year 1 with the country profile.
TEST(ForcedElection, IsHeldAtOnceAndAWinStartsTheNextTerm) {
  TestTerminal t("YGAME\r" + testing_support::unchanged_year_keys + " 1");
  PausedScreens paused(t);
  testing_support::play_until_keys_run_out(t, restoring(1, popular_on_the_brink()));
  EXPECT_EQ(paused.counts, (std::vector<int>{5000, 4000}));  // the title and the breakdown
  EXPECT_NE(t.bytes().find("ELECTION NIGHT  \033q           Year  2 "), std::string::npos);
  EXPECT_NE(t.bytes().find("LANDSLIDE VICTORY"), std::string::npos);
  EXPECT_NE(t.screen().text(3).find("Term  3"), std::string::npos);
  EXPECT_NE(t.screen().text(3).find("Year  1"), std::string::npos);
  EXPECT_NE(t.screen().text(8).find("COUNTRY PROFILE"), std::string::npos);
}

}  // namespace
}  // namespace torvanex
