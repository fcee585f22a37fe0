// Writing and reading the lines of a game record.
#include "frontends/game_record.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace torvanex {

namespace {

// The words of a line, split at blanks.
std::vector<std::string_view> words_of(std::string_view line) {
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
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// One event line into the record; false when it is not one.
bool read_event(const std::vector<std::string_view>& words, GameRecord& record) {
  if (words.size() == 2 && words[0] == "seed") {
    std::uint32_t seed = 0;
    if (!read_whole(words[1], seed)) return false;
    record.seeds.push_back(seed);
    return true;
  }
  RecordedKey key;
  if (words.size() != 4 || words[0] != "key" || !read_whole(words[1], key.at_ms) ||
      !read_whole(words[2], key.code) || !read_whole(words[3], key.empty_polls))
    return false;
  if (key.code < 0 || key.code > 255 || key.at_ms < 0 || key.empty_polls < 0) return false;
  record.keys.push_back(key);
  return true;
}

}  // namespace

std::string seed_line(std::uint32_t seed) { return "seed " + std::to_string(seed) + "\n"; }

std::string key_line(const RecordedKey& key) {
  return "key " + std::to_string(key.at_ms) + " " + std::to_string(key.code) + " " +
         std::to_string(key.empty_polls) + "\n";
}

std::optional<GameRecord> parse_game_record(std::string_view text, std::string& error) {
  GameRecord record;
  int number = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    const bool fits = number == 1 ? line == game_record_heading
                                  : line.empty() || read_event(words_of(line), record);
    if (!fits) {
      error = number == 1 ? "it does not begin \"" + std::string(game_record_heading) + "\""
                          : "line " + std::to_string(number) + " is not an event of a game";
      return std::nullopt;
    }
  }
  if (number == 0) {
    error = "it is empty";
    return std::nullopt;
  }
  return record;
}

}  // namespace torvanex
