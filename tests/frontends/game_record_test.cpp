// The record of a game: the lines it is written in, the files that are not records, and a
// replay that gives back the recorded keys, empty polls and seeds.
#include "frontends/game_record.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frontends/replay_terminal.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

TEST(GameRecord, ReadsBackWhatItWrites) {
  const std::string text = std::string(game_record_heading) + "\n" + seed_line(4294967295u) +
                           key_line({1520, 32, 17}) + "\r\n" + key_line({1600, 255, 0});
  const Result<GameRecord> record = parse_game_record(text);
  ASSERT_TRUE(record) << record.why();
  ASSERT_EQ(record->seeds.size(), 1u);
  EXPECT_EQ(record->seeds[0], 4294967295u);
  ASSERT_EQ(record->keys.size(), 2u);
  EXPECT_EQ(record->keys[0].at_ms, 1520);
  EXPECT_EQ(record->keys[0].code, 32);
  EXPECT_EQ(record->keys[0].empty_polls, 17);
  EXPECT_EQ(record->keys[1].code, 255);
}

TEST(GameRecord, RefusesWhatItDidNotWrite) {
  const std::string heading = std::string(game_record_heading) + "\n";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "it is empty"},
      {"torvanex record 2\n", "it does not begin \"torvanex record 1\""},
      {heading + "seed -1\n", "line 2 is not an event of a game"},
      {heading + "seed 4294967296\n", "line 2 is not an event of a game"},
      {heading + "key 1 256 0\n", "line 2 is not an event of a game"},
      {heading + "key 1 32\n", "line 2 is not an event of a game"},
      {heading + "seed 1\nkey 1 32 -4\n", "line 3 is not an event of a game"},
      {heading + "key 1x 32 0\n", "line 2 is not an event of a game"},
      {heading + "quit\n", "line 2 is not an event of a game"},
      {heading + "seed 1\nkey 1 32 2\nkey 9\n", "line 4 is not an event of a game"},
      // Longer than a year of waiting: no game made it.
      {heading + "key 0 32 9223372036854775807\n", "line 2 waits longer than a game can (a year)"},
      {heading + "key 0 32 3153600001\n", "line 2 waits longer than a game can (a year)"},
      {heading + "key 31536000001 32 0\n", "line 2 waits longer than a game can (a year)"},
  };
  for (const auto& c : cases) {
    const Result<GameRecord> record = parse_game_record(c.text);
    ASSERT_FALSE(record) << c.text;
    EXPECT_EQ(record.why(), c.error) << c.text;
  }
}

TEST(GameRecord, TakesAYearOfWaitingAtMost) {
  const Result<GameRecord> record =
      parse_game_record(std::string(game_record_heading) + "\nkey 31536000000 32 3153600000\n");
  ASSERT_TRUE(record) << record.why();
  EXPECT_EQ(record->keys[0].empty_polls, 3153600000);
  EXPECT_FALSE(record->ended_early);
}

// A record whose writing stopped in the middle of a line (a full disk) keeps every whole event
// before it; the cut line is never trusted, even when what is left of it reads as an event.
TEST(GameRecord, ACutLastLineIsLeftOutAndTheRecordEndsEarly) {
  const std::string events = std::string(game_record_heading) + "\nseed 42\nkey 10 32 0\n";
  for (const char* cut : {"k", "key 20 3", "seed 4", "key 1x"}) {
    const Result<GameRecord> record = parse_game_record(events + cut);
    ASSERT_TRUE(record) << cut << ": " << record.why();
    EXPECT_TRUE(record->ended_early) << cut;
    EXPECT_EQ(record->seeds, std::deque<std::uint32_t>{42}) << cut;
    ASSERT_EQ(record->keys.size(), 1u) << cut;
    EXPECT_EQ(record->keys[0].at_ms, 10);
  }
  EXPECT_FALSE(parse_game_record(events)->ended_early);
}

TEST(ReplayTerminal, GivesTheEmptyPollsThenTheKeyAndEndsWithTheRecord) {
  GameRecord record;
  record.seeds = {7, 9};
  record.keys = {{0, 'Y', 2}, {10, 13, 0}};
  TestTerminal shown;
  ReplayTerminal replay(shown, record, false);
  EXPECT_EQ(replay.next_seed(1), 7u);
  EXPECT_EQ(replay.poll_key(), Terminal::no_key);
  EXPECT_EQ(replay.poll_key(), Terminal::no_key);
  EXPECT_EQ(replay.poll_key(), 'Y');
  EXPECT_EQ(replay.poll_key(), 13);
  EXPECT_EQ(replay.next_seed(1), 9u);
  EXPECT_EQ(replay.next_seed(1), 1u);  // past the record, the game's own seed
  EXPECT_THROW(replay.poll_key(), Stop);
}

// A key waited for takes the recorded key at once, however many empty polls stand before it.
TEST(ReplayTerminal, AWaitForAKeyPassesOverEveryEmptyPollAtOnce) {
  GameRecord record;
  record.keys = {{0, 'Y', most_empty_polls}};
  TestTerminal shown;
  ReplayTerminal replay(shown, record, false);
  EXPECT_EQ(replay.wait_key(), 'Y');
}

// Paced, every wait of the replay looks at the player's keys as it goes: "q" ends it during the
// counted empty polls, during the wait for a key's time and during a pause.
TEST(ReplayTerminal, QEndsEveryPacedWaitAtOnce) {
  struct Case {
    const char* wait;
    RecordedKey key;
    std::function<void(ReplayTerminal&)> act;
  };
  const std::vector<Case> cases = {
      {"empty polls", {0, 'Y', most_empty_polls}, [](ReplayTerminal& r) { r.poll_key(); }},
      {"key time", {longest_wait_ms, 'Y', 0}, [](ReplayTerminal& r) { r.poll_key(); }},
      {"pause", {0, 'Y', 0}, [](ReplayTerminal& r) { r.pause(2000000000); }},
      {"step", {0, 'Y', 0}, [](ReplayTerminal& r) { r.pace_step(); }},
  };
  for (const Case& c : cases) {
    GameRecord record;
    record.keys = {c.key};
    TestTerminal shown("q");
    ReplayTerminal replay(shown, record, true);
    try {
      c.act(replay);
      ADD_FAILURE() << c.wait << ": the replay went on";
    } catch (const Stop& stop) {
      EXPECT_EQ(stop.exit_status(), 0) << c.wait;
      EXPECT_EQ(stop.message(), "") << c.wait;  // "q" needs no words
    }
  }
}

}  // namespace
}  // namespace torvanex
