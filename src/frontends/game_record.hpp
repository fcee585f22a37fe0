// The record of a game, as `--record` writes it and `--replay` reads it back: a small text of
// one line per event, in the order the events came.
//
//   torvanex record 1
//   seed 42                 every seeding of the random numbers, with the seed used
//   key 1520 32 17          a key the game took: milliseconds since the start, its code, and
//                           the empty polls of the keyboard just before it (where the game
//                           counts them: the load-or-new prompt)
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "frontends/tty_pace.hpp"
#include "system/result.hpp"

namespace torvanex {

struct RecordedKey {
  std::int64_t at_ms = 0;
  int code = 0;
  std::int64_t empty_polls = 0;
};

struct GameRecord {
  std::deque<std::uint32_t> seeds;
  std::deque<RecordedKey> keys;
  // The last line was cut off (by a full disk, say): every event before it is kept.
  bool ended_early = false;
};

inline constexpr std::string_view game_record_heading = "torvanex record 1";

// The longest a game can wait for a key: a year, counted in milliseconds and in the polls of the
// load-or-new prompt (one every 10 ms). A record that waits longer was not made by a game.
inline constexpr std::int64_t longest_wait_ms = 365LL * 24 * 60 * 60 * 1000;
inline constexpr std::int64_t most_empty_polls = longest_wait_ms / tty_pace::poll_wait.count();

// The line of each event, ended by a line feed.
std::string seed_line(std::uint32_t seed);
std::string key_line(const RecordedKey& key);

// Reads a record's text. A text that is not a record gives why not: the line at fault. A last
// line without its line feed was cut off while it was written: it is left out and the record
// marked as ended early.
Result<GameRecord> parse_game_record(std::string_view text);

// Reads and parses the record file at `path`, bounded at a size no game's record reaches; or
// why not, when it cannot be read whole or is not a record.
Result<GameRecord> read_game_record_file(const std::string& path);

}  // namespace torvanex
