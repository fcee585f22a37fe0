// The country profile: population, companies and the public accounts of the year, which it also
// records as the base that next year's inflation is measured against.
#include "economy/country_profile.hpp"

#include <cmath>
#include <string_view>

#include "seam/control_texts.hpp"
#include "shared_screens/screen_elements.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/faults.hpp"

namespace torvanex {

namespace {

// One line of the accounts: its label at `label_tab`, the whole millions lined up at tab 60.
void account_row(Output& out, int label_tab, std::string_view label, float amount) {
  out.tab(label_tab);
  out.text(label);
  out.tab(60);
  out.layout(std::floor(amount), "########");
  out.text(" M.");
  out.new_line();
}

void accounts(Output& out, const GameState& s) {
  const float spent = checked(s.core_expenditure + s.reform_total, s.fault_policy);
  const float balance =
      checked(s.total_income - s.core_expenditure - s.reform_total, s.fault_policy);
  // clang-format off
  out.tab(31); out.emphasis("INCOME FROM TAXES"); out.new_line();
  account_row(out, 10, "VAT Income              :  ", s.vat_income);
  account_row(out, 10, "PAYE Income             :  ", s.paye_income);
  account_row(out, 10, "Company tax income      :  ", s.company_tax_income);
  account_row(out, 10, "Excise duties           :  ", s.excise_income);
  account_row(out, 40, " TOTAL INCOME: ", s.total_income);
  account_row(out, 35, " less EXPENDITURE  : ", spent);
  out.tab(60); out.run(ctl::double_horizontal, 10); out.new_line();
  account_row(out, 40, " BALANCE  : ", balance);
  // clang-format on
}

// The profile as it stands before the inflation base is recorded.
void draw_country_profile(Console& con, const GameState& s) {
  show_status_panel(con, s);
  // clang-format off
  con.row8(); con.tab(33); con.reverse("  COUNTRY PROFILE  "); con.new_line();
  con.new_line();
  con.text("Total Population:"); con.plain(s.population); con.text("millions."); con.text("(including)");
      con.plain(s.children); con.text("m. children and ");
      con.plain(s.pensioners); con.text("m. pensioners."); con.new_line();
  con.tab(31); con.layout(checked(1000.0f * s.companies, s.fault_policy), "#######,"); con.text(" Companies"); con.new_line();
  con.new_line();
  accounts(con, s);
  // clang-format on
}

}  // namespace

void update_and_show_country_profile(Console& con, GameState& s) {
  draw_country_profile(con, s);
  s.inflation_base = checked(s.total_income + s.benefits_cost + s.reform_total, s.fault_policy);
  wait_for_space(con);
}

}  // namespace torvanex
