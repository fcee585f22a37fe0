// The events in whole games: the benefit warnings, a slump that ends in riots and the breakdown
// of law and order, a restored game on the brink, and a file whose benefits add up to 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/driver.hpp"
#include "state/saved_game_text.hpp"
#include "support/game_options.hpp"
#include "support/game_states.hpp"
#include "support/memory_save_directory.hpp"
#include "support/paused_screens.hpp"
#include "support/scripted_game.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::new_game_keys;
using testing_support::PausedScreens;
using testing_support::play_until_keys_run_out;
using testing_support::unchanged_year_keys;

// A restored game's saves, with the seed and clock of every test game.
DriverOptions with_saves(std::shared_ptr<MemorySaveDirectory> saves) {
  return testing_support::game_options(1, "00:00:00", std::move(saves));
}

// Row 8 of each event's screen, as it stood at the event's pause, in the order they came.
std::vector<std::string> news_events(const PausedScreens& paused) {
  std::vector<std::string> events;
  for (size_t i = 0; i < paused.counts.size(); ++i)
    if (paused.counts[i] == 4000) events.push_back(paused.screens[i][8]);
  return events;
}

const std::string beware = std::string(34, ' ') + "BEWARE";
const std::string warning = std::string(29, ' ') + "    WARNING";
const std::string riots = "      Severe rioting has occured in many large cities during the year.";
const std::string breakdown =
    "Law and Order has broken down. A GENERAL ELECTION must take place IMMEDIATELY";

// A pension cut to 25 leaves the benefits about 1.39 times behind their benchmark at the next
// model run; a cut to 10 a year later leaves them twice behind.
TEST(EventsInPlay, BenefitsLeftBehindBringBewareAndThenWarning) {
  TestTerminal t(new_game_keys + "   225\r  N" + "   210\r  N" + "  ");
  PausedScreens paused(t);
  play_until_keys_run_out(t);
  EXPECT_EQ(news_events(paused), (std::vector<std::string>{beware, warning}));
}

// No income tax, VAT at 99 % and a tobacco tax of 50: the deficit drives inflation up and
// the companies close. The riots come at the top of year 3, the first year they can, and the
// breakdown at the top of year 4 ends the year's events and starts the election.
TEST(EventsInPlay, ASlumpBringsRiotsAndThenTheBreakdownOfLawAndOrder) {
  TestTerminal t(new_game_keys + "  10\r399\r450\r   N" + unchanged_year_keys +
                 unchanged_year_keys + "  ");
  PausedScreens paused(t);
  play_until_keys_run_out(t);
  EXPECT_EQ(news_events(paused), (std::vector<std::string>{riots, warning, breakdown}));
  const std::string after_breakdown = t.bytes().substr(t.bytes().rfind("IMMEDIATELY"));
  EXPECT_EQ(after_breakdown.find("COUNTRY PROFILE"), std::string::npos);
  // The weeks of a campaign pause 3000 counts each: a forced election has none.
  EXPECT_EQ(std::count(paused.counts.begin(), paused.counts.end(), 3000), 0);
}

// A game saved at the end of a first term, as the end-of-term menu saves it, with `change`
// made to it.
std::shared_ptr<MemorySaveDirectory> saved_game(const std::function<void(GameState&)>& change) {
  GameState s = testing_support::new_game_state();
  s.term = 2.0f;
  s.year = 1.0f;
  s.benefits_sum = 68.5f;
  s.benefits_benchmark = 77.0f;
  change(s);
  auto saves = std::make_shared<MemorySaveDirectory>();
  saves->add("GAME.TVX", saved_game_text(s));
  return saves;
}

// After rioting, unemployment above 3.05 million and inflation of 12 %.
void on_the_brink(GameState& s) {
  s.unemployment = 3.1f;
  s.inflation = 0.12f;
  s.public_order = public_order_state::after_rioting;
}

// The keys of a restored game's first year: the load and an unchanged year.
const std::string first_year_restored = "YGAME\r" + unchanged_year_keys;

// The first year after the load shows no event however bad the figures; the top of the next
// year finds them unchanged (no model runs in a new term's first year) and breaks down.
TEST(EventsInPlay, LawAndOrderBreaksDownAtTheTopOfTheSecondYearOfARestoredGame) {
  TestTerminal loaded("YGAME\r");
  PausedScreens first_screen(loaded);
  play_until_keys_run_out(loaded, with_saves(saved_game(on_the_brink)));
  EXPECT_EQ(first_screen.counts, std::vector<int>{5000});
  EXPECT_NE(loaded.screen().text(8).find("COUNTRY PROFILE"), std::string::npos);

  TestTerminal t(first_year_restored);
  PausedScreens paused(t);
  play_until_keys_run_out(t, with_saves(saved_game(on_the_brink)));
  ASSERT_EQ(paused.counts, (std::vector<int>{5000, 4000}));
  EXPECT_EQ(paused.screens[1][8],
            "Law and Order has broken down. A GENERAL ELECTION must take place IMMEDIATELY");
}

// Won, the forced election starts a new term in a calm country, as the game saved at the
// end-of-term menu shows.
TEST(EventsInPlay, AForcedElectionWonStartsTheNewTermCalm) {
  auto saves = saved_game([](GameState& s) {
    on_the_brink(s);
    s.popularity = 95.0f;
    s.social_reforms = 1.0f;
  });
  TestTerminal t(first_year_restored + " 3NEW\r");
  PausedScreens paused(t);
  EXPECT_TRUE(run_game(t.out(), with_saves(saves)).hand_over);
  EXPECT_EQ(std::count(paused.counts.begin(), paused.counts.end(), 3000), 0);
  ASSERT_EQ(saves->files().count("NEW.TVX"), 1u);
  GameState won;
  EXPECT_TRUE(read_saved_game_text(saves->files().at("NEW.TVX"), won).ok());
  EXPECT_EQ(won.term, 3.0f);
  EXPECT_EQ(won.year, 1.0f);
  EXPECT_EQ(won.public_order, 2.0f);
  EXPECT_EQ(won.forced_election, 0.0f);
}

// A file whose benefits add up to 0 divides by zero at the first warning check: the message,
// the space bar, and the title again.
TEST(EventsInPlay, ABenefitSumOfZeroInARestoredGameIsInvalidData) {
  const auto no_benefits = [](GameState& s) { s.benefits_sum = 0.0f; };
  TestTerminal waiting("YGAME\r");
  play_until_keys_run_out(waiting, with_saves(saved_game(no_benefits)));
  EXPECT_EQ(waiting.screen().trimmed(15), "Invalid data in file.");
  EXPECT_TRUE(waiting.screen().reverse(15, 0));
  EXPECT_EQ(waiting.screen().trimmed(22), "Press  SPACE BAR  to continue.");

  TestTerminal restarted("YGAME\rx ");
  PausedScreens paused(restarted);
  play_until_keys_run_out(restarted, with_saves(saved_game(no_benefits)));
  EXPECT_EQ(paused.counts, (std::vector<int>{5000, 5000}));
  EXPECT_EQ(paused.screens[1][8].find(" TORVANEX "), 29u);
}

}  // namespace
}  // namespace torvanex
