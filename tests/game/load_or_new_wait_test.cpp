// Waiting at the load-or-new prompt: a terminal that sleeps through many polls at once leads to
// the same screens, seeds and load path as one polled every few milliseconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/driver.hpp"
#include "game/wait_count.hpp"
#include "support/chosen_draws.hpp"
#include "support/game_options.hpp"
#include "support/paused_screens.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::PausedScreens;
using testing_support::trimmed_rows;

// The test terminal as a person's terminal waits at the prompt: the polls of its script that
// find no key are slept through as many at a time as the game asks for.
class SleepingTerminal : public TestTerminal {
 public:
  using TestTerminal::TestTerminal;

  PolledKeys poll_key_within(int polls) override {
    ++sleeps_;
    for (int empty = 0;; ++empty) {
      if (empty == polls) return {no_key, empty};
      if (const int key = poll_key(); key != no_key) return {key, empty};
    }
  }
  int sleeps() const { return sleeps_; }

 private:
  int sleeps_ = 0;
};

// Polls that find no key, then keys.
struct Idle {
  int polls;
  const char* keys;
};

struct Wait {
  const char* name;
  std::optional<std::uint32_t> seed;  // none: the clock's seconds, then the wait count
  const char* clock;
  std::vector<Idle> script;

  int idle_polls() const {
    int polls = 0;
    for (const Idle& idle : script) polls += idle.polls;
    return polls;
  }
};

void PrintTo(const Wait& wait, std::ostream* os) { *os << wait.name; }

// What a player can tell of a game: every screen at a pause, the last screen, the seeds chosen.
struct Played {
  std::vector<std::vector<std::string>> paused;
  std::vector<std::string> last;
  std::vector<std::uint32_t> seeds;
  int polls = 0;
};

Played play(TestTerminal& t, const Wait& wait) {
  for (const Idle& idle : wait.script) {
    t.idle(idle.polls);
    t.add_keys(idle.keys);
  }
  Played played;
  PausedScreens paused(t);
  DriverOptions options = testing_support::game_options(wait.seed, wait.clock);
  options.seeding = [&](std::uint32_t seed) {
    played.seeds.push_back(seed);
    return seed;
  };
  EXPECT_THROW(run_game(t.out(), options), Stop);
  played.paused = paused.screens;
  played.last = trimmed_rows(t.screen());
  played.polls = t.polls();
  return played;
}

class PromptWait : public ::testing::TestWithParam<Wait> {};

TEST_P(PromptWait, SleepingThroughThePollsChangesNothingThePlayerSees) {
  TestTerminal polled;
  SleepingTerminal sleeping;
  const Played expected = play(polled, GetParam());
  const Played got = play(sleeping, GetParam());
  EXPECT_EQ(got.seeds, expected.seeds);
  EXPECT_EQ(got.polls, expected.polls);
  EXPECT_EQ(got.paused, expected.paused);
  EXPECT_EQ(got.last, expected.last);
  EXPECT_LT(sleeping.sleeps() * 20, GetParam().idle_polls()) << "the prompt hardly slept";
}

INSTANTIATE_TEST_SUITE_P(
    Waits, PromptWait,
    ::testing::Values(
        // Limits of 47000 and more: the count starts again many times before the space bar.
        Wait{"SpaceBarAfterAMinute", std::nullopt, "00:00:02", {{6100, "  Ann\r"}}},
        // A load that finds no file (its name ended by a CR and a late LF), then the prompt again.
        Wait{"YAfterWaitingThenAgain",
             std::nullopt,
             "00:00:03",
             {{2345, "YNONE\r"}, {300, "\n"}, {700, "x"}, {800, "  Ann\r"}}},
        // The clock's 54 seconds: a limit below the count after 520 polls, the load screen, a name
        // typed as it comes.
        Wait{"TheLoadScreenComesUnasked", std::nullopt, "00:00:54", {{520, "NONE\r"}}},
        // Seed 1573: two new limits, then one that the count passes after 220 polls.
        Wait{"TheLoadScreenAfterTwoNewLimits", 1573u, "00:00:00", {{220, "AB\b\r"}}}),
    [](const ::testing::TestParamInfo<Wait>& info) { return std::string(info.param.name); });

// The count of seed 1's first prompt (limit 11.43, step 3.28) passes the limit after four polls;
// a count near 1000 draws a new limit and step first (here 500 and 7), and nothing more.
TEST(PollsBeforeLoadPath, CountsThroughNewLimitsWithDrawsToCome) {
  testing_support::ChosenDraws none;
  EXPECT_EQ(polls_before_load_path({11.43f, 3.28f, 1.0f}, none, 6000), 4);
  EXPECT_EQ(polls_before_load_path({11.43f, 3.28f, 1.0f}, none, 3), 3);
  EXPECT_EQ(none.draws_made(), 0u);
  testing_support::ChosenDraws new_limit({0.005f, 0.5f}, 0);
  EXPECT_EQ(polls_before_load_path({50000.0f, 11.0f, 990.0f}, new_limit, 6000), 1 + 72);
  EXPECT_EQ(new_limit.draws_made(), 2u);
}

// Looking ahead gives the draws to come and takes none of them from the game.
TEST(RandomSourceLookAhead, GivesTheDrawsToComeAndLeavesThemThere) {
  RandomSource game(1573);
  game.uniform();
  RandomSource ahead = game.look_ahead();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ahead.uniform(), game.uniform()) << i;
}

}  // namespace
}  // namespace torvanex
