// The almanac's pages, from the history the game keeps as it goes.
#include "game/almanac.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "seam/control_texts.hpp"

namespace torvanex {

namespace {

constexpr int page_rows = 24;
constexpr int page_columns = 80;
constexpr int header_row = 2;
constexpr int first_table_row = 3;
constexpr int chart_label_row = 16;
constexpr int chart_rows = 5;
constexpr int chart_levels = 2 * chart_rows;  // a half block is one level
constexpr int chart_gap = 27;                 // from the start of one chart to the next
constexpr int columns_a_year = 2;
constexpr int hint_row = 22;
constexpr int keys_row = 23;
constexpr float highest_popularity = 100.0f;
constexpr float least_unemployment_scale = 1.0f;  // millions
constexpr float least_inflation_scale = 10.0f;    // per cent

// One table line: a year's figures, or a line of words under them.
using Line = std::string;

// printf into a string; every figure the history holds is finite.
template <typename... Args>
std::string formatted(const char* format, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// At most a row's width, and never a control character from a name.
std::string fitted(const std::string& text) {
  return ctl::with_controls_shown(text.substr(0, page_columns));
}

// The table's column headings, in the widths of its rows.
std::string header_line() {
  return formatted("%3s %2s%6s%6s%5s%5s%8s%4s%4s%4s%4s%4s%4s %-8s%10s", "Tm", "Yr", "Unemp",
                   "Infl%", "RPI", "$/#", "Bal #M", "Pop", "Tax", "Ben", "Inf", "Une", "Bon",
                   "Rule", "Ben/Bench");
}

// The popularity's four parts as the model made them, or dashes in a year it did not run.
std::string parts_of(const YearRecord& y) {
  if (!y.model_ran) return formatted("%4s%4s%4s%4s", "-", "-", "-", "-");
  const PopularityReckoning& r = y.reckoning;
  return formatted("%4.0f%4.0f%4.0f%4.0f", r.taxes, r.benefits, r.inflation, r.unemployment);
}

// A year's row: the panel's figures, the rating's parts, the bonus, the rule, the benefits.
std::string figures_line(const YearRecord& y) {
  return formatted("%3.0f %2.0f%6.1f%6.1f%5.0f%5.2f%8.0f%4.0f", y.term, y.year, y.unemployment,
                   100.0f * y.inflation, y.retail_price_index, y.exchange_rate,
                   y.accumulated_balance, y.popularity) +
         parts_of(y) + formatted("%4s", y.reform_bonus ? "+10" : "") +
         formatted(" %-8s", y.model_ran ? popularity_rule_words(y.reckoning).c_str() : "") +
         formatted("%5.1f/%-4.0f", y.benefits_sum, y.benefits_benchmark);
}

// The year's news, in the order the year brought it.
std::string news_words(unsigned items) {
  static const std::pair<unsigned, const char*> words[] = {
      {news::law_and_order, "law and order broke down"},
      {news::rioting, "severe rioting"},
      {news::benefits_behind, "benefits falling behind inflation"},
      {news::benefits_badly_behind, "benefits falling badly behind"},
      {news::social_reform, "a social reform recognised"},
      {news::income_tax_revolt, "the WETS cut the income tax"},
      {news::corporation_tax_revolt, "business forced a cut in corporation tax"},
  };
  std::string text;
  for (const auto& [bit, word] : words)
    if (items & bit) text += (text.empty() ? "" : "; ") + std::string(word);
  return text;
}

// An election's seats and what came of them, then, when the record keeps it, what the last table
// showed: the count goes on after it.
std::vector<Line> election_lines(const GameState& s, const ElectionRecord& e) {
  std::vector<Line> lines = {
      formatted("       Election: %.0f seats of %.0f; ", e.own_seats, seats_counted(e)) +
      election_outcome_words(s, e) + "."};
  if (e.table_declared_seats > 0.0f)
    lines.push_back(formatted("       The last table declared %.0f of %.0f; the result counts all.",
                              e.table_own_seats, e.table_declared_seats));
  return lines;
}

// A year's lines: its figures, then its news and its elections, each on a line of its own.
std::vector<Line> year_lines(const GameState& s, const YearRecord& y) {
  std::vector<Line> lines = {figures_line(y)};
  if (y.news != 0) lines.push_back("       News: " + news_words(y.news) + ".");
  for (const ElectionRecord& e : y.elections)
    for (Line& line : election_lines(s, e)) lines.push_back(std::move(line));
  if (lines.size() > static_cast<size_t>(almanac_table_rows)) lines.resize(almanac_table_rows);
  return lines;
}

// The years that share a page: as many as their lines fill the table.
std::vector<std::vector<const YearRecord*>> pages_of_years(const GameState& s) {
  std::vector<std::vector<const YearRecord*>> pages(1);
  int used = 0;
  for (const YearRecord& y : s.history.years) {
    const int lines = static_cast<int>(year_lines(s, y).size());
    if (used + lines > almanac_table_rows) {
      pages.emplace_back();
      used = 0;
    }
    pages.back().push_back(&y);
    used += lines;
  }
  return pages;
}

// Bars of 5 rows, a half block a level, two columns a year, starting at `column`.
void draw_chart(std::vector<std::string>& rows, int column, const std::string& label,
                const std::vector<float>& values, float top) {
  rows[chart_label_row].replace(static_cast<size_t>(column), label.size(), label);
  for (size_t i = 0; i < values.size(); ++i) {
    int level = static_cast<int>(std::lround(values[i] / top * chart_levels));
    level = std::clamp(level, values[i] > 0.0f ? 1 : 0, chart_levels);
    for (int r = 0; r < chart_rows; ++r) {
      const int below = 2 * (chart_rows - 1 - r);  // levels under this row
      const char cell = level >= below + 2   ? ctl::full_block
                        : level == below + 1 ? ctl::lower_half_block
                                             : ' ';
      const size_t at = static_cast<size_t>(column) + columns_a_year * i;
      rows[chart_label_row + 1 + r].replace(at, columns_a_year, columns_a_year, cell);
    }
  }
}

// The highest value, but never less than `least`, so that small figures stay small.
float scale_of(const std::vector<float>& values, float least) {
  float top = least;
  for (float v : values) top = std::max(top, v);
  return top;
}

// The three charts of the page's years, side by side.
void draw_charts(std::vector<std::string>& rows, const std::vector<const YearRecord*>& years) {
  std::vector<float> popularity, unemployment, inflation;
  for (const YearRecord* y : years) {
    popularity.push_back(y->popularity);
    unemployment.push_back(y->unemployment);
    inflation.push_back(100.0f * y->inflation);
  }
  const float jobless_top = scale_of(unemployment, least_unemployment_scale);
  const float prices_top = scale_of(inflation, least_inflation_scale);
  draw_chart(rows, 0, "Popularity, 0 to 100", popularity, highest_popularity);
  draw_chart(rows, chart_gap, formatted("Unemployment, to %.1f m", jobless_top), unemployment,
             jobless_top);
  draw_chart(rows, 2 * chart_gap, formatted("Inflation, to %.0f %%", prices_top), inflation,
             prices_top);
}

// The reversed top row: whose almanac it is and which page.
std::string title_row(const GameState& s, size_t page, size_t pages) {
  const std::string right = formatted("page %zu of %zu ", page + 1, pages);
  // Before the player has a name (the instructions), the almanac is nobody's yet.
  std::string left = " ALMANAC";
  if (!s.player_name.empty())
    left += "   " + s.player_name + " MP (" + bare_party_name(s.own_party) + ")";
  left = left.substr(0, page_columns - right.size() - 1);
  return left + std::string(page_columns - left.size() - right.size(), ' ') + right;
}

// The page's bytes: each row placed with a cursor address, the title and keys in reverse.
std::string page_bytes(const std::vector<std::string>& rows) {
  std::string bytes = std::string(ctl::clear_screen) + std::string(ctl::cursor_off);
  for (int r = 0; r < page_rows; ++r) {
    const std::string& row = rows[static_cast<size_t>(r)];
    const bool reversed = r == 0;
    bytes += std::string{ctl::esc, 'Y', static_cast<char>(32 + r), ' '};
    if (reversed) bytes += ctl::reverse_on;
    bytes += row;
    if (reversed) bytes += ctl::reverse_off;
  }
  return bytes;
}

// The bottom row: the keys this page takes.
std::string keys_row_text(bool earlier, bool later) {
  return std::string(" SPACE BAR: back to the game") + (earlier ? "    P: earlier years" : "") +
         (later ? "    N: later years" : "");
}

// One page: title, headings, the years' lines, the charts and the keys.
std::string one_page(const GameState& s, const std::vector<const YearRecord*>& years, size_t page,
                     size_t pages) {
  std::vector<std::string> rows(page_rows);
  rows[0] = fitted(title_row(s, page, pages));
  rows[header_row] = header_line();
  int row = first_table_row;
  for (const YearRecord* y : years)
    for (const Line& line : year_lines(s, *y)) rows[static_cast<size_t>(row++)] = fitted(line);
  if (years.empty()) rows[first_table_row] = " No year of this government has been recorded yet.";
  for (int r = chart_label_row; r < chart_label_row + 1 + chart_rows; ++r)
    rows[static_cast<size_t>(r)] = std::string(page_columns, ' ');
  draw_charts(rows, years);
  rows[hint_row] = " ? opens this almanac at every SPACE BAR wait of the game.";
  rows[keys_row] = keys_row_text(page > 0, page + 1 < pages);
  return page_bytes(rows);
}

}  // namespace

std::vector<std::string> almanac_pages(const GameState& s) {
  const std::vector<std::vector<const YearRecord*>> years = pages_of_years(s);
  std::vector<std::string> pages;
  for (size_t p = 0; p < years.size(); ++p) pages.push_back(one_page(s, years[p], p, years.size()));
  return pages;
}

}  // namespace torvanex
