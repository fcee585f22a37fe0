// The hall of fame's order and the text of its file.
#include "state/hall_of_fame.hpp"

#include <algorithm>
#include <charconv>

#include "seam/control_texts.hpp"

namespace torvanex {

namespace {

constexpr std::string_view heading = "TORVANEX HALL OF FAME 1";
constexpr size_t fields_per_line = 7;
constexpr size_t longest_field = 255;
constexpr int most_years = 1000000;
constexpr int most_seats = 100000;

// The line's fields, split at its tabs.
std::vector<std::string_view> split_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
    fields.push_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  fields.push_back(line);
  return fields;
}

// A whole number from 0 to `most`, in plain digits.
bool read_count(std::string_view text, int most, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0 &&
         value <= most;
}

// "YYYY-MM-DD HH:MM", digits where the form has them.
bool is_date(std::string_view text) {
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

// One line of the file, or nothing when it is not one this game wrote.
std::optional<HallOfFameEntry> read_entry(std::string_view line) {
  const std::vector<std::string_view> f = split_fields(line);
  HallOfFameEntry e;
  if (f.size() != fields_per_line || !read_count(f[0], most_years, e.years) ||
      !read_count(f[1], most_seats, e.seats) || !read_count(f[2], most_years, e.terms) ||
      !is_date(f[3]) || !is_kept_text(f[4]) || !is_kept_text(f[5]) || !is_kept_text(f[6]))
    return std::nullopt;
  e.date = f[3];
  e.name = f[4];
  e.party = f[5];
  e.ended = f[6];
  return e;
}

}  // namespace

bool ranks_above(const HallOfFameEntry& a, const HallOfFameEntry& b) {
  if (a.years != b.years) return a.years > b.years;
  if (a.seats != b.seats) return a.seats > b.seats;
  return a.date < b.date;
}

int enter_hall_of_fame(std::vector<HallOfFameEntry>& hall, HallOfFameEntry entry) {
  const auto place = std::upper_bound(
      hall.begin(), hall.end(), entry,
      [](const HallOfFameEntry& e, const HallOfFameEntry& other) { return ranks_above(e, other); });
  const size_t index = static_cast<size_t>(place - hall.begin());
  hall.insert(place, std::move(entry));
  if (hall.size() > hall_of_fame_places) hall.resize(hall_of_fame_places);
  return index < hall_of_fame_places ? static_cast<int>(index) + 1 : 0;
}

std::string hall_of_fame_text(const std::vector<HallOfFameEntry>& hall) {
  std::string text(heading);
  text += '\n';
  for (const HallOfFameEntry& e : hall) {
    for (const std::string& field :
         {std::to_string(e.years), std::to_string(e.seats), std::to_string(e.terms), e.date,
          hall_of_fame_field(e.name), hall_of_fame_field(e.party)})
      text += field + '\t';
    text += hall_of_fame_field(e.ended) + '\n';
  }
  return text;
}

Result<std::vector<HallOfFameEntry>> read_hall_of_fame_text(std::string_view text) {
  std::vector<HallOfFameEntry> hall;
  if (text.substr(0, heading.size() + 1) != std::string(heading) + '\n')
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
  for (char c : text.substr(0, longest_field))
    if (!ctl::is_control_code(static_cast<unsigned char>(c))) field += c;
  return field;
}

}  // namespace torvanex
