// The record of a game, as `--record` writes it and `--replay` reads it back: a small text of
// one line per event, in the order the events came.
//
//   torvanex record 1
//   version 1.0.0           the game that wrote it (a record without this line is of this one)
//   start                   the game starts (again): nothing before it shapes what follows
//   seed 42                 every seeding of the random numbers, with the seed used
//   key 1520 32 17          a key the game took: milliseconds since the start, its code, and
//                           the empty polls of the keyboard just before it (where the game
//                           counts them: the load-or-new prompt)
//   end                     the program ended for good: the game is over and never resumed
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
  // The version the record names, or "" when it names none.
  std::string version;
  // The last line was cut off (by a full disk, say): every event before it is kept.
  bool ended_early = false;
  // The last line says the program ended for good.
  bool ended = false;
  // The bytes of the whole lines, the cut one left out.
  std::size_t whole_length = 0;
  // The seeds and keys before the last start: the games the program played before its last
  // restart, which a resumed game need not play again.
  std::size_t seeds_before_last_start = 0;
  std::size_t keys_before_last_start = 0;
  // The record marks a start.
  bool started = false;
};

inline constexpr std::string_view game_record_heading = "torvanex record 1";

// The longest a game can wait for a key: a year, counted in milliseconds and in the polls of the
// load-or-new prompt (one every 10 ms). A record that waits longer was not made by a game.
inline constexpr std::int64_t longest_wait_ms = 365LL * 24 * 60 * 60 * 1000;
inline constexpr std::int64_t most_empty_polls = longest_wait_ms / tty_pace::poll_wait.count();

// The line of each event, ended by a line feed.
std::string seed_line(std::uint32_t seed);
std::string key_line(const RecordedKey& key);
inline constexpr std::string_view start_line = "start\n";
inline constexpr std::string_view end_line = "end\n";
// The heading and the line naming the game's `version` that begin every record it writes.
std::string record_beginning(std::string_view version);

// The record of the game since its last start: what a resumed game plays again.
GameRecord since_last_start(GameRecord record);

// Reads a record's text. A text that is not a record gives why not: the line at fault. A last
// line without its line feed was cut off while it was written: it is left out and the record
// marked as ended early.
Result<GameRecord> parse_game_record(std::string_view text);

// Reads and parses the record file at `path`, bounded at a size no game's record reaches; or
// why not, when it cannot be read whole or is not a record.
Result<GameRecord> read_game_record_file(const std::string& path);

}  // namespace torvanex
