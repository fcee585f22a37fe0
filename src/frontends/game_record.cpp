// Writing and reading the lines of a game record.
#include "frontends/game_record.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace torvanex {

namespace {

// A record longer than this is not one the game wrote.
constexpr std::size_t longest_record = 64 * 1024 * 1024;

// The words of a line, split at blanks.
std::vector<std::string_view> words_of(std::string_view line) {
  // The words are views into the line, so they last only as long as the text behind it. Runs of
  // blanks count as one gap: " key  1520 " gives "key" and "1520".
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const size_t end = std::min(line.find(' '), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

// A whole number of the given type, and nothing else.
template <typename Number>
bool read_whole(std::string_view word, Number& value) {
  // from_chars takes no leading blank or plus sign and reports a value too large for the type, and
  // the end check turns down leftovers: "12x" stops after 12 and is refused.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// What is wrong with an event line, if anything.
enum class LineFault { none, not_an_event, waits_too_long, after_the_end, version_misplaced };

// A line that marks where the game stands rather than an event of it.
LineFault read_mark(const std::vector<std::string_view>& words, int number, GameRecord& record) {
  if (words[0] == "version") {
    if (number != 2 || words.size() != 2) return LineFault::version_misplaced;
    record.version = words[1];
  } else if (words[0] == "start" && words.size() == 1) {
    // A later start overwrites these counts, so they describe the last one. With seed 42, start,
    // seed 7 the count of seeds is 1, and since_last_start keeps only 7.
    record.seeds_before_last_start = record.seeds.size();
    record.keys_before_last_start = record.keys.size();
    record.started = true;
  } else if (words[0] == "end" && words.size() == 1) {
    record.ended = true;
  } else {
    return LineFault::not_an_event;
  }
  return LineFault::none;
}

// One event line into the record.
LineFault read_event(const std::vector<std::string_view>& words, GameRecord& record) {
  if (words.size() == 2 && words[0] == "seed") {
    std::uint32_t seed = 0;
    if (!read_whole(words[1], seed)) return LineFault::not_an_event;
    record.seeds.push_back(seed);
    return LineFault::none;
  }
  RecordedKey key;
  // The word count is tested first, so the later tests can index words 1 to 3. "key 1520 32 17"
  // gives at_ms 1520, code 32 and empty_polls 17.
  if (words.size() != 4 || words[0] != "key" || !read_whole(words[1], key.at_ms) ||
      !read_whole(words[2], key.code) || !read_whole(words[3], key.empty_polls))
    return LineFault::not_an_event;
  if (key.code < 0 || key.code > 255 || key.at_ms < 0 || key.empty_polls < 0)
    return LineFault::not_an_event;
  if (key.at_ms > longest_wait_ms || key.empty_polls > most_empty_polls)
    return LineFault::waits_too_long;
  record.keys.push_back(key);
  return LineFault::none;
}

// One line after the heading into the record.
LineFault read_line(const std::vector<std::string_view>& words, int number, GameRecord& record) {
  // A line of blanks alone is not empty to the parser but has no words; it must be refused before
  // words[0] is looked at here and in the readers below.
  if (words.empty()) return LineFault::not_an_event;
  if (record.ended) return LineFault::after_the_end;
  if (words[0] == "version" || words[0] == "start" || words[0] == "end")
    return read_mark(words, number, record);
  return read_event(words, record);
}

// Why line `number` is not a line of a record.
std::string line_error(int number, LineFault fault) {
  if (number == 1) return "it does not begin \"" + std::string(game_record_heading) + "\"";
  const std::string line = "line " + std::to_string(number);
  if (fault == LineFault::waits_too_long) return line + " waits longer than a game can (a year)";
  if (fault == LineFault::after_the_end) return line + " comes after the game's end";
  if (fault == LineFault::version_misplaced) return line + " names a version out of place";
  return line + " is not an event of a game";
}

}  // namespace

std::string seed_line(std::uint32_t seed) { return "seed " + std::to_string(seed) + "\n"; }

std::string key_line(const RecordedKey& key) {
  return "key " + std::to_string(key.at_ms) + " " + std::to_string(key.code) + " " +
         std::to_string(key.empty_polls) + "\n";
}

std::string record_beginning(std::string_view version) {
  return std::string(game_record_heading) + "\nversion " + std::string(version) + "\n";
}

GameRecord since_last_start(GameRecord record) {
  // The counts are the lengths of the two fronts to drop, so erasing them leaves what followed the
  // last start; a record with no start has counts of 0 and keeps all its events.
  record.seeds.erase(record.seeds.begin(),
                     record.seeds.begin() + std::ptrdiff_t(record.seeds_before_last_start));
  record.keys.erase(record.keys.begin(),
                    record.keys.begin() + std::ptrdiff_t(record.keys_before_last_start));
  // With those events gone the counts must go back to 0, or a second call would erase events of
  // the current game.
  record.seeds_before_last_start = record.keys_before_last_start = 0;
  return record;
}

Result<GameRecord> parse_game_record(std::string_view text) {
  GameRecord record;
  int number = 0;
  const std::size_t length = text.size();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos && number > 0) {
      record.ended_early = true;  // the writer ends every line: this one was cut off
      break;
    }
    std::string_view line = text.substr(0, std::min(end, text.size()));
    // For a heading without a line feed, end is npos, end + 1 wraps to 0 and nothing is removed:
    // whole_length stays 0, and the next pass marks the record as cut off.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted with line feeds and carriage returns, since JournalTerminal cuts the file to this
    // length.
    record.whole_length = length - text.size();
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    LineFault fault = LineFault::none;
    if (number == 1)
      fault = line == game_record_heading ? LineFault::none : LineFault::not_an_event;
    else if (!line.empty())
      fault = read_line(words_of(line), number, record);
    if (fault != LineFault::none) return failure(line_error(number, fault));
  }
  if (number == 0) return failure("it is empty");
  return record;
}

Result<GameRecord> read_game_record_file(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    return failure(std::string("it cannot be read (") + std::strerror(errno) + ")");
  std::string text;
  char block[65536];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) {
    text.append(block, n);
    if (text.size() > longest_record) break;
  }
  // fread gives 0 both at the end of the file and on an error, so ferror has to tell them apart,
  // while the file is still open.
  const bool whole = !std::ferror(file) && text.size() <= longest_record;
  std::fclose(file);
  if (!whole) return failure("it cannot be read whole");
  return parse_game_record(text);
}

}  // namespace torvanex
