// The hall of fame's order and the text of its file.
#include "state/hall_of_fame.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "seam/control_texts.hpp"

namespace torvanex {

namespace {

constexpr std::string_view heading = "TORVANEX HALL OF FAME 1";
// A line of the first form has no government id or player; the second has both after the
// terms, so that every line still begins with the figures and ends with the way it ended.
constexpr size_t first_fields_per_line = 7;
constexpr size_t fields_per_line = 9;
constexpr int most_governments = 100000000;
constexpr size_t longest_player = 64;
constexpr size_t longest_field = 255;
constexpr int most_years = 1000000;
constexpr int most_seats = 100000;

// The line's fields, split at its tabs.
std::vector<std::string_view> split_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  // Two tabs in a row give an empty field and a line with no tab gives one field, so the result is
  // never empty and its size is the number of tabs plus one.
  for (size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
    fields.push_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  fields.push_back(line);
  return fields;
}

// A whole number from 0 to `most`, in plain digits.
bool read_count(std::string_view text, int most, int& value) {
  // from_chars stops at the first character that is not part of a number, so "12x" is caught by
  // the test on `end`; it also takes a minus sign, hence the test against 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0 &&
         value <= most;
}

// "YYYY-MM-DD HH:MM", digits where the form has them.
bool is_date(std::string_view text) {
  // Only the shape is tested, so "2024-99-99 99:99" passes. The fixed widths, largest unit first,
  // are what let ranks_above compare dates as plain text.
  constexpr std::string_view form = "dddd-dd-dd dd:dd";
  if (text.size() != form.size()) return false;
  for (size_t i = 0; i < form.size(); ++i)
    if (form[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != form[i]) return false;
  return true;
}

// A text field as the file may hold it: as hall_of_fame_field leaves it.
bool is_kept_text(std::string_view text) {
  return text.size() <= longest_field && hall_of_fame_field(text) == text;
}

// One line of the file, of either form, or nothing when it is not one this game wrote.
std::optional<HallOfFameEntry> read_entry(std::string_view line) {
  std::vector<std::string_view> f = split_fields(line);
  HallOfFameEntry e;
  if (f.size() == fields_per_line) {
    if (!read_count(f[3], most_governments, e.government) || !is_hall_of_fame_player(f[4]))
      return std::nullopt;
    e.player = f[4];
    f.erase(f.begin() + 3, f.begin() + 5);
  }
  if (f.size() != first_fields_per_line || !read_count(f[0], most_years, e.years) ||
      !read_count(f[1], most_seats, e.seats) || !read_count(f[2], most_years, e.terms) ||
      !is_date(f[3]) || !is_kept_text(f[4]) || !is_kept_text(f[5]) || !is_kept_text(f[6]))
    return std::nullopt;
  e.date = f[3];
  e.name = f[4];
  e.party = f[5];
  e.ended = f[6];
  return e;
}

bool same_government(const HallOfFameEntry& a, const HallOfFameEntry& b) {
  return a.government != 0 && a.government == b.government && a.player == b.player;
}

// Takes out `player`'s entries below their best few; `at`, the index of an entry, follows the
// entries that move up, and is nothing once that entry is taken out.
void keep_a_players_best(std::vector<HallOfFameEntry>& hall, const std::string& player,
                         std::optional<size_t>& at) {
  if (player.empty()) return;
  size_t held = 0;
  for (size_t k = 0; k < hall.size();) {
    if (hall[k].player != player || ++held <= hall_of_fame_places_a_player) {
      ++k;
      continue;
    }
    if (at && *at == k)
      at.reset();
    else if (at && *at > k)
      --*at;
    hall.erase(hall.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

}  // namespace

bool ranks_above(const HallOfFameEntry& a, const HallOfFameEntry& b) {
  // Two entries equal in all three values give false both ways round, as upper_bound and
  // stable_sort require of an ordering.
  if (a.years != b.years) return a.years > b.years;
  if (a.seats != b.seats) return a.seats > b.seats;
  return a.date < b.date;
}

HallOfFamePlace enter_hall_of_fame(std::vector<HallOfFameEntry>& hall, HallOfFameEntry entry) {
  const auto earlier = std::find_if(hall.begin(), hall.end(), [&](const HallOfFameEntry& e) {
    return same_government(e, entry);
  });
  if (earlier != hall.end()) {
    if (!ranks_above(entry, *earlier)) return {static_cast<int>(earlier - hall.begin()) + 1, true};
    hall.erase(earlier);
  }
  const auto place = std::upper_bound(
      hall.begin(), hall.end(), entry,
      [](const HallOfFameEntry& e, const HallOfFameEntry& other) { return ranks_above(e, other); });
  std::optional<size_t> at = static_cast<size_t>(place - hall.begin());
  const std::string player = entry.player;
  hall.insert(place, std::move(entry));
  keep_a_players_best(hall, player, at);
  if (hall.size() > hall_of_fame_places) hall.resize(hall_of_fame_places);
  return {at && *at < hall_of_fame_places ? static_cast<int>(*at) + 1 : 0, false};
}

std::string hall_of_fame_text(const std::vector<HallOfFameEntry>& hall) {
  std::string text(heading);
  text += '\n';
  for (const HallOfFameEntry& e : hall) {
    for (const std::string& field :
         {std::to_string(e.years), std::to_string(e.seats), std::to_string(e.terms),
          std::to_string(e.government), is_hall_of_fame_player(e.player) ? e.player : std::string(),
          e.date, hall_of_fame_field(e.name), hall_of_fame_field(e.party)})
      text += field + '\t';
    text += hall_of_fame_field(e.ended) + '\n';
  }
  return text;
}

Result<std::vector<HallOfFameEntry>> read_hall_of_fame_text(std::string_view text) {
  std::vector<HallOfFameEntry> hall;
  if (!text.starts_with(std::string(heading) + '\n'))
    return failure("it does not begin as a hall of fame does");
  text.remove_prefix(heading.size() + 1);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return failure("its last line is cut short");
    const std::optional<HallOfFameEntry> entry = read_entry(text.substr(0, end));
    if (!entry) return failure("a line of it is damaged");
    if (hall.size() == hall_of_fame_places) return failure("it holds more than ten governments");
    hall.push_back(*entry);
    text.remove_prefix(end + 1);
  }
  std::stable_sort(hall.begin(), hall.end(), ranks_above);
  return hall;
}

std::string hall_of_fame_field(std::string_view text) {
  std::string field;
  // The cut comes before the filter, so dropped characters count towards the 255.
  for (char c : text.substr(0, longest_field))
    if (!ctl::is_control_code(static_cast<unsigned char>(c))) field += c;
  return field;
}

bool is_hall_of_fame_player(std::string_view key) {
  return key.size() <= longest_player &&
         std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum((unsigned char)c); });
}

}  // namespace torvanex
