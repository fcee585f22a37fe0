// The text form of a saved game: how the state is written into the file and read back from it.
#include "state/saved_game_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "seam/control_texts.hpp"
#include "seam/number_format.hpp"

namespace torvanex {

// `reform_total` stands on lines 8 and 10; read back, the second overwrites the first.
const std::vector<std::vector<SavedNumber>>& saved_game_number_lines() {
  using S = GameState;
  static const std::vector<std::vector<SavedNumber>> lines = {
      {&S::income_tax_rate, &S::corporation_tax_rate, &S::tobacco_tax, &S::alcohol_tax,
       &S::petroleum_tax, &S::public_order, &S::child_allowance, &S::old_age_pension,
       &S::unemployment_benefit, &S::manifesto_gain, &S::forced_election},
      {&S::term, &S::reserved_1, &S::inflation, &S::unemployment, &S::exchange_rate, &S::popularity,
       &S::reserved_2, &S::manifesto_retry_flag},
      {&S::yearly_draw, &S::election_night_flag, &S::reform_threshold_base, &S::tax_revolt_divisor,
       &S::inflation_base, &S::social_reforms},
      {&S::accumulated_balance, &S::tax_popularity, &S::population, &S::children, &S::pensioners,
       &S::companies},
      {&S::profit_per_company, &S::average_income, &S::petrol_duty, &S::tobacco_duty,
       &S::alcohol_duty, &S::reserved_3},
      {&S::cigarettes_base_price, &S::scotch_base_price, &S::petrol_base_price, &S::vat_base,
       &S::benefits_cost},
      {&S::base_expenditure, &S::benefits_benchmark, &S::reform_total, &S::retail_price_index,
       &S::benefits_sum, &S::milk_price, &S::reform_health, &S::reform_homes, &S::reform_jobs,
       &S::reform_schools, &S::reform_transport, &S::year},
      {&S::vat_income, &S::paye_income, &S::company_tax_income, &S::excise_income},
      {&S::total_income, &S::core_expenditure, &S::reform_total},
      // A file of ten lines, from before the VAT rate was kept, ends here.
      {&S::vat_rate, &S::last_tax_sum},
  };
  return lines;
}

namespace {

// Every field but those of the eleventh line: what a ten-line file holds.
size_t ten_line_fields() {
  size_t count = 0;
  for (const std::vector<SavedNumber>& line : saved_game_number_lines()) count += line.size();
  return count - saved_game_number_lines().back().size();
}

// The five texts of line 1, in their order.
template <typename State>
auto texts_of(State& s) {
  return std::array{&s.own_party, &s.rival_party_1, &s.rival_party_2, &s.rival_party_3,
                    &s.player_name};
}

// What is said of a file that lacks a field: it cannot be played on.
Failure<std::string> incomplete(const std::string& what) {
  return failure("the saved game " + what);
}

// A text as the game keeps it: no control characters, at most 255 characters.
std::string kept_text(std::string_view raw) {
  std::string text;
  for (char c : raw) {
    const int code = static_cast<unsigned char>(c);
    if (!ctl::is_control_code(code) && text.size() < 255) text += c;
  }
  return text;
}

// Line 1 split at its first four commas; the names keep their blanks as they stand. Says
// whether all five are there.
bool read_texts(std::string_view line, GameState& s) {
  const auto texts = texts_of(s);
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    *texts[i] = kept_text(line.substr(0, comma));
    line.remove_prefix(comma + 1);
  }
  *texts.back() = kept_text(line);
  return true;
}

// What separates the fields of a saved game: a blank, a comma or a line end.
bool is_separator(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n'; }

// The numbers after line 1, where line ends count only as separators.
class NumberFields {
 public:
  explicit NumberFields(std::string_view rest) : rest_(rest) {}

  // Whether another field follows.
  bool more() {
    while (!rest_.empty() && (rest_[0] == ' ' || rest_[0] == '\r' || rest_[0] == '\n'))
      rest_.remove_prefix(1);
    return !rest_.empty();
  }

  // The next field's value; a field that is not a number reads as 0.
  float next() {
    size_t end = 0;
    while (end < rest_.size() && !is_separator(rest_[end])) ++end;
    const std::string_view field = rest_.substr(0, end);
    if (end < rest_.size() && rest_[end] == ',') ++end;  // a comma closes the field it ends
    rest_.remove_prefix(end);
    return value_of(field);
  }

 private:
  static float value_of(std::string_view field) {
    if (!field.empty() && field[0] == '+') field.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
      return 0.0f;
    return value;
  }

  std::string_view rest_;
};

}  // namespace

std::string saved_game_text(const GameState& s) {
  std::string file;
  const auto texts = texts_of(s);
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) file += ',';
    file += *texts[i];
  }
  file += "\r\n";
  for (const std::vector<SavedNumber>& line : saved_game_number_lines()) {
    for (SavedNumber field : line) file += plain_number(s.*field);
    file += "\r\n";
  }
  return file;
}

Result<void> read_saved_game_text(std::string_view text, GameState& s) {
  const size_t line_end = text.find('\n');
  if (line_end == std::string_view::npos) return incomplete("ends before its numbers");
  if (!read_texts(text.substr(0, line_end), s))
    return incomplete("holds fewer than five names on its first line");
  NumberFields numbers(text.substr(line_end + 1));
  size_t read = 0;
  for (const std::vector<SavedNumber>& line : saved_game_number_lines()) {
    for (SavedNumber field : line) {
      if (!numbers.more()) {
        if (read == ten_line_fields()) return {};  // no eleventh line
        return incomplete("ends before all its fields have been read");
      }
      s.*field = numbers.next();
      ++read;
    }
  }
  return {};
}

}  // namespace torvanex
