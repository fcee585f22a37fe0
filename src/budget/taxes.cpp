// The tax screen: "BUDGET DAY", " **  TAXES ** " and the six taxes with their keys.
#include "budget/taxes.hpp"

#include <string>
#include <string_view>

#include "budget/tax_help.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/faults.hpp"

namespace torvanex {

namespace {

// Other screens divide by the three rates, so none of them is ever left at exactly 0.
void guard_rates(GameState& s) {
  for (float* rate : {&s.income_tax_rate, &s.corporation_tax_rate, &s.vat_rate})
    if (*rate == 0.0f) *rate = 0.00001f;
}

// One tax charged as a rate: its label and the rate in per cent.
void rate_row(Console& con, std::string_view label, float rate, FaultPolicy policy) {
  con.tab(20);
  con.text(label);
  con.layout(checked(rate * 100.0f, policy), "##.#");
  con.text(" %");
  con.new_line();
}

// One duty: its label and its amount in pounds.
void duty_row(Console& con, std::string_view label, float pounds) {
  con.tab(20);
  con.text(label);
  con.layout(pounds, "##.##");
  con.new_line();
}

// The help is offered only while the year's first drawing is on the screen.
void key_prompt(Console& con, const GameState& s) {
  con.tab(8);
  if (s.tax_screen_count <= 1.0f) {
    con.text("Enter PREFIX of tax to change (1-6), or ");
    con.reverse(" H ");
    con.text(" for HELP).");
  } else {
    con.text("Enter PREFIX of tax to change (1-6).");
  }
  con.new_line();
}

// The tax screen: the status panel, the three rates, the three duties and the key prompt.
void draw_tax_screen(Console& con, const GameState& s) {
  show_status_panel(con, s);
  // clang-format off
  con.row8(); con.tab(38); con.text("BUDGET DAY");                  con.new_line();
  con.tab(33); con.reverse(" **  TAXES ** ");                       con.new_line();
  con.new_line();
  rate_row(con, "1. Income tax..................... ", s.income_tax_rate, s.fault_policy);
  rate_row(con, "2. Corporation tax................ ", s.corporation_tax_rate, s.fault_policy);
  rate_row(con, "3. Value Added tax................ ", s.vat_rate, s.fault_policy);
  con.new_line();
  duty_row(con, "4. Tobacco tax.................. # ", s.tobacco_tax);
  duty_row(con, "5. Alcohol tax.................  # ", s.alcohol_tax);
  duty_row(con, "6. Petroleum tax...............  # ", s.petroleum_tax);
  con.new_line();
  con.tab(20); con.reverse(" SPACE BAR "); con.text("..No more changes."); con.new_line();
  con.new_line();
  key_prompt(con, s);
  // clang-format on
}

// The field a tax key changes, and whether it is typed as a percentage.
struct TaxField {
  float* value;
  bool percentage;
};

// The tax with key 1 to 6; any other key is the petroleum tax.
TaxField tax_field(GameState& s, char key) {
  switch (key) {
    case '1':
      return {&s.income_tax_rate, true};
    case '2':
      return {&s.corporation_tax_rate, true};
    case '3':
      return {&s.vat_rate, true};
    case '4':
      return {&s.tobacco_tax, false};
    case '5':
      return {&s.alcohol_tax, false};
    default:
      return {&s.petroleum_tax, false};
  }
}

// Asks for the tax's future rate; a rate is typed in per cent and kept as a fraction.
void change_tax(Console& con, GameState& s, char key) {
  con.tab(8);
  con.text("Enter ");
  con.reverse(" FUTURE RATE ");
  con.text(std::string(" for category ") + key + " then <CR> ");
  const float typed = con.read_number();
  const TaxField field = tax_field(s, key);
  *field.value = field.percentage ? typed / 100.0f : typed;
}

}  // namespace

void run_tax_screen(Console& con, GameState& s) {
  s.tax_screen_count += 1.0f;
  for (;;) {
    guard_rates(s);
    draw_tax_screen(con, s);
    const std::string key = con.wait_for_key("Hh 123456");
    if (key == " ") return;
    if (key == "H" || key == "h") {
      // The help is shown once a year; it is counted instead of the drawing after it.
      if (s.tax_screen_count < 2.0f) {
        s.tax_screen_count += 1.0f;
        show_tax_help(con, s);
      }
    } else {
      change_tax(con, s, key[0]);
      s.tax_screen_count += 1.0f;  // the drawing with the new value is
    }
  }
}

}  // namespace torvanex
