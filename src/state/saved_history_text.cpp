// Writing the history after a saved game's eleven lines, and reading it back.
#include "state/saved_history_text.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "seam/number_format.hpp"

namespace torvanex {

namespace {

// Turns a GameHistory into text and back, one line of numbers for each year followed by the lines
// of its elections. Writing goes from saved_history_text through year_line and election_line to
// fields_line. Reading takes the lines after the eleventh, and read_line tries each as a year,
// then as an election of the last year read, so the order of the lines says which year an election
// belongs to. One non-empty line that does not read makes the whole history come back empty.
constexpr std::string_view heading = "TORVANEX HISTORY 1";
constexpr int lines_before_history = 11;
constexpr size_t year_fields = 20;
constexpr size_t election_fields = 9;
constexpr size_t election_fields_without_table = 7;  // as saved before the last table was kept

// A line of its kind letter and numbers, ended by CR LF.
std::string fields_line(char kind, const std::vector<float>& values) {
  std::string line(1, kind);
  for (float v : values) line += ' ' + exact_number(v);
  return line + "\r\n";
}

// A year's line.
std::string year_line(const YearRecord& y) {
  const PopularityReckoning& r = y.reckoning;
  // The position of each number is the format: read_year picks them by index, 14 for the rule and
  // 19 for the news. Two numbers swapped here alone could still pass its checks and load into the
  // wrong fields. A new number also needs year_fields raised.
  return fields_line('Y', {y.term,
                           y.year,
                           y.model_ran ? 1.0f : 0.0f,
                           y.unemployment,
                           y.inflation,
                           y.retail_price_index,
                           y.exchange_rate,
                           y.accumulated_balance,
                           y.popularity,
                           r.taxes,
                           r.benefits,
                           r.inflation,
                           r.unemployment,
                           r.parts_sum,
                           static_cast<float>(r.rule),
                           r.divisor,
                           y.reform_bonus ? 1.0f : 0.0f,
                           y.benefits_sum,
                           y.benefits_benchmark,
                           static_cast<float>(y.news)});
}

// An election's line.
std::string election_line(const ElectionRecord& e) {
  return fields_line('E',
                     {e.own_seats, e.rival_1_seats, e.rival_2_seats, e.rival_3_seats,
                      static_cast<float>(e.result), static_cast<float>(e.winner),
                      static_cast<float>(e.partner), e.table_own_seats, e.table_declared_seats});
}

// The line's kind and its numbers; nothing when a field is not a finite number.
std::optional<std::vector<float>> numbers_of(std::string_view line, char kind) {
  if (line.size() < 2 || line[0] != kind || line[1] != ' ') return std::nullopt;
  std::vector<float> values;
  line.remove_prefix(2);
  // For "Y 3 12.5" the rest is "3 12.5": the space at 1 ends the first field, and two characters
  // go. "12.5" has no space after it, so end is 4, and the min below keeps the removal within the
  // view.
  while (!line.empty()) {
    const size_t end = std::min(line.find(' '), line.size());
    float value = 0.0f;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + end, value);
    // from_chars stops at the first character it cannot use, so "12x" gives 12 without an error
    // and only the stop check refuses it. It also accepts "inf" and "nan", which isfinite refuses.
    if (error != std::errc() || stop != line.data() + end || !std::isfinite(value))
      return std::nullopt;
    values.push_back(value);
    line.remove_prefix(std::min(end + 1, line.size()));
  }
  return values;
}

// A whole number from 0 to `highest`, as a code that the text holds.
bool is_code(float value, float highest) {
  return value >= 0.0f && value <= highest && value == std::floor(value);
}

// A year's line read back, or nothing.
std::optional<YearRecord> read_year(std::string_view line) {
  const auto v = numbers_of(line, 'Y');
  // The count is checked first, so that indexes 14 and 19 exist. The codes are checked before the
  // casts below, since converting a float to an integer type that cannot hold it is undefined.
  if (!v || v->size() != year_fields || !is_code((*v)[14], 5.0f) ||
      !is_code((*v)[19], static_cast<float>(news::all)))
    return std::nullopt;
  const std::vector<float>& f = *v;
  YearRecord y;
  y.term = f[0];
  y.year = f[1];
  y.model_ran = f[2] != 0.0f;
  y.unemployment = f[3];
  y.inflation = f[4];
  y.retail_price_index = f[5];
  y.exchange_rate = f[6];
  y.accumulated_balance = f[7];
  y.popularity = f[8];
  y.reckoning = {f[9], f[10], f[11], f[12], f[13], static_cast<PopularityRule>(f[14]), f[15]};
  y.reform_bonus = f[16] != 0.0f;
  y.benefits_sum = f[17];
  y.benefits_benchmark = f[18];
  y.news = static_cast<unsigned>(f[19]);
  return y;
}

// An election's line read back, or nothing.
std::optional<ElectionRecord> read_election(std::string_view line) {
  const auto v = numbers_of(line, 'E');
  if (!v || (v->size() != election_fields && v->size() != election_fields_without_table) ||
      !is_code((*v)[4], 3.0f) || !is_code((*v)[5], 3.0f) || !is_code((*v)[6], 3.0f))
    return std::nullopt;
  std::vector<float> f = *v;
  // A line of seven numbers gets zeros for the two table seats; one of nine is unchanged.
  f.resize(election_fields, 0.0f);
  return ElectionRecord{f[0],
                        f[1],
                        f[2],
                        f[3],
                        static_cast<ElectionResult>(f[4]),
                        static_cast<int>(f[5]),
                        static_cast<int>(f[6]),
                        f[7],
                        f[8]};
}

// The lines after the first eleven, without their line ends.
std::vector<std::string_view> history_lines(std::string_view file) {
  for (int i = 0; i < lines_before_history; ++i) {
    const size_t end = file.find('\n');
    if (end == std::string_view::npos) return {};
    file.remove_prefix(end + 1);
  }
  std::vector<std::string_view> lines;
  while (!file.empty()) {
    // The last line may lack its line end: substr with npos then takes all that is left.
    size_t end = file.find('\n');
    std::string_view line = file.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
  }
  return lines;
}

// One year's or one election's line added to `history`; false when it does not read as one.
bool read_line(std::string_view line, GameHistory& history) {
  if (const auto year = read_year(line)) {
    // A 41st year fails instead of pushing out the first, as the writer never saves more than
    // saved_history_years.
    if (history.years.size() == saved_history_years) return false;
    history.years.push_back(*year);
    return true;
  }
  const auto election = read_election(line);
  if (!election || history.years.empty() ||
      history.years.back().elections.size() == elections_kept_a_year)
    return false;
  history.years.back().elections.push_back(*election);
  return true;
}

}  // namespace

std::string saved_history_text(const GameHistory& history) {
  std::string text = std::string(heading) + "\r\n";
  const std::vector<YearRecord>& years = history.years;
  // With 45 years, first is 5 and indexes 5 to 44 are written. The size test keeps the unsigned
  // subtraction from wrapping when there are fewer than 40.
  const size_t first = years.size() > saved_history_years ? years.size() - saved_history_years : 0;
  for (size_t i = first; i < years.size(); ++i) {
    text += year_line(years[i]);
    for (const ElectionRecord& e : years[i].elections) text += election_line(e);
  }
  return text;
}

GameHistory read_saved_history(std::string_view file) {
  const std::vector<std::string_view> lines = history_lines(file);
  if (lines.empty() || lines[0] != heading) return {};
  GameHistory history;
  // The years read before a bad line are dropped too, so a caller never gets part of a history.
  for (size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].empty() && !read_line(lines[i], history)) return {};
  return history;
}

}  // namespace torvanex
