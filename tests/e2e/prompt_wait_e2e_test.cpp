// The load-or-new prompt on a real terminal: it sleeps while it counts, yet the count climbs at
// a poll's pace, takes the load path by itself when a limit says so, and seeds the game with
// what the time waited stands for.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.hpp"
#include "frontends/game_record.hpp"
#include "game/driver.hpp"
#include "support/game_options.hpp"
#include "support/test_terminal.hpp"

namespace {

using namespace torvanex::e2e;
using torvanex::GameRecord;

const std::string prompt = "If you wish to load a previously saved game";
const std::string load_screen = "above which carries the extension .TVX";
constexpr int poll_ms = 10;  // the pace of the prompt's count: one poll about every 10 ms

// Seed 1573 draws two limits above 1000, then one that the count passes after 220 polls.
TEST(PromptWaitE2e, TheLoadScreenComesByItselfWhenTheCountPassesALowLimit) {
  Tmux tmux("exec " + shell_quoted(game) + " --seed 1573");
  ASSERT_TRUE(tmux.shows(prompt));
  const Clock::time_point shown = Clock::now();
  ASSERT_TRUE(tmux.shows(load_screen));
  const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - shown);
  EXPECT_GE(took.count(), 220 * poll_ms - 500) << "the count climbed too fast";
}

// The seeds the game chooses, polled every 10 ms by a test terminal, when it starts at the
// clock's `seconds` and the prompt's first key comes after `empty_polls` polls that found none.
std::vector<std::uint32_t> seeds_polled_all_along(std::uint32_t seconds, std::int64_t empty_polls,
                                                  int key) {
  torvanex::TestTerminal t;
  t.idle(static_cast<int>(empty_polls));
  t.add_keys(std::string(1, static_cast<char>(key)));
  char clock[16];
  std::snprintf(clock, sizeof clock, "00:00:%02u", seconds % 60);
  torvanex::DriverOptions options = torvanex::testing_support::game_options(std::nullopt, clock);
  std::vector<std::uint32_t> seeds;
  options.seeding = [&](std::uint32_t seed) {
    seeds.push_back(seed);
    return seed;
  };
  EXPECT_THROW(torvanex::run_game(t.out(), options), torvanex::Stop);
  return seeds;
}

struct Answer {
  const char* key;  // as tmux sends it
  const char* then_shows;
};

void PrintTo(const Answer& answer, std::ostream* os) { *os << answer.key; }

class PromptWaitRecorded : public ::testing::TestWithParam<Answer> {};

// A game recorded in a terminal, answered after a second and a half: the record holds the polls
// that waiting stood for, at the pace of a poll, and the seeds the game chose are those the
// count gives when it is polled all along.
TEST_P(PromptWaitRecorded, TheRecordedPollsGiveTheSeedsTheGameChose) {
  const milliseconds wait{1500};
  // The clock picks the first limit; at the one second of sixty whose limit the count passes
  // within the wait, the load screen comes unasked and the game is played again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Tmux tmux("exec " + shell_quoted(game) + " --record game.rec", "C");
    ASSERT_TRUE(tmux.shows(prompt));
    const Clock::time_point shown = Clock::now();
    std::this_thread::sleep_for(wait);
    if (tmux.screen().find(prompt) == std::string::npos) continue;
    const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - shown).count();
    tmux.keys(GetParam().key);
    ASSERT_TRUE(tmux.shows(GetParam().then_shows));

    const torvanex::Result<GameRecord> record =
        torvanex::read_game_record_file(tmux.folder() + "/game.rec");
    ASSERT_TRUE(record.ok()) << record.why();
    ASSERT_EQ(record->keys.size(), 1u);
    ASSERT_EQ(record->seeds.size(), 2u);
    const torvanex::RecordedKey& key = record->keys.front();
    EXPECT_GE(key.empty_polls * poll_ms, waited - 100);
    EXPECT_LE(key.empty_polls * poll_ms, waited + 1000);
    const std::vector<std::uint32_t> seeds(record->seeds.begin(), record->seeds.end());
    EXPECT_EQ(seeds_polled_all_along(seeds[0], key.empty_polls, key.code), seeds);
    return;
  }
  FAIL() << "the load screen came unasked twice";
}

INSTANTIATE_TEST_SUITE_P(Keys, PromptWaitRecorded,
                         ::testing::Values(Answer{"Space", "If you need instructions type"},
                                           Answer{"y", "above which carries the extension .TVX"}),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                           return std::string(info.param.key);
                         });

}  // namespace
