// The record of a game: the lines it is written in, the files that are not records, and a
// replay that gives back the recorded keys, empty polls and seeds.
#include "frontends/game_record.hpp"

#include <gtest/gtest.h>

#include <string>

#include "frontends/replay_terminal.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

TEST(GameRecord, ReadsBackWhatItWrites) {
  const std::string text = std::string(game_record_heading) + "\n" + seed_line(4294967295u) +
                           key_line({1520, 32, 17}) + "\r\n" + key_line({1600, 255, 0});
  std::string error;
  const auto record = parse_game_record(text, error);
  ASSERT_TRUE(record) << error;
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
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_game_record(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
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

}  // namespace
}  // namespace torvanex
