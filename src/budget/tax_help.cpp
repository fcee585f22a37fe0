// The two pages of the tax help.
#include "budget/tax_help.hpp"

#include <cmath>
#include <string_view>

#include "shared_screens/screen_elements.hpp"
#include "state/faults.hpp"

namespace torvanex {

namespace {

// The first page of the help: what a change of tax may bring about besides its revenue.
void explanation_page(Console& con) {
  con.clear();
  // clang-format off
  con.tab(34); con.reverse("   HELP   "); con.new_line();
  con.new_line();
  con.new_line();
  for (std::string_view line : {
           "The following information may help you decide how to change taxation.", "",
           "Please bear in mind however that a change of tax (up or down) may have",
           "an effect which you may not have considered. For example if Company taxes",
           "are increased the revenue may decrease due to a reduction in companies.",
           "Furthermore, unemployment may increase and the cost of paying out dole",
           "money may be greater still than the revenue.", "",
           "The table shows the gross effect of a change of tax by 1% in the case",
           "of company, income and value added taxes and a change of 1 penny in the",
           "total changes of petrol, tobacco and spirit taxation."}) {
    if (!line.empty()) { con.tab(5); con.text(line); }
    con.new_line();
  }
  con.new_line();
  con.new_line();
  con.tab(5); con.reverse(" NOTE: "); con.text(" ");
  con.emphasis("You may only see this information once per year"); con.new_line();
  con.new_line();
  con.new_line();
  con.new_line();
  // clang-format on
  wait_for_space(con);
}

// The revenue that one point of a rate brings: revenue / (rate × 100), rounded down.
float per_point(float revenue, float rate, FaultPolicy policy) {
  return std::floor(checked_divide(revenue, checked(rate * 100.0f, policy), policy));
}

// The same for one penny of the three duties together; with no duty at all there is nothing
// to share out, and the figure is 0.
float per_penny(const GameState& s) {
  const float duties = checked(s.tobacco_tax + s.alcohol_tax + s.petroleum_tax, s.fault_policy);
  if (duties == 0.0f) return 0.0f;
  return per_point(s.excise_income, duties, s.fault_policy);
}

// One row of the guide: its label and its figure in millions.
void figure_row(Console& con, std::string_view label, float millions) {
  con.tab(20);
  con.text(label);
  con.plain(millions);
  con.text(" M.");
  con.new_line();
}

// The guide to taxation changes: what 1 % or 1p more of each tax brings in, then the space bar.
void figures_page(Console& con, const GameState& s) {
  con.clear();
  con.new_line();
  con.tab(27);
  con.reverse(" GUIDE TO TAXATION CHANGES ");
  con.new_line();
  con.new_line();
  con.new_line();
  figure_row(con, "Income tax (PAYE).(1%).............# ",
             per_point(s.paye_income, s.income_tax_rate, s.fault_policy));
  con.new_line();
  figure_row(con, "Company (Corporation) tax.(1%).....# ",
             per_point(s.company_tax_income, s.corporation_tax_rate, s.fault_policy));
  con.new_line();
  figure_row(con, "Value Added Tax.(1%)...............# ",
             per_point(s.vat_income, s.vat_rate, s.fault_policy));
  con.new_line();
  figure_row(con, "Excise duties.(1p).................# ", per_penny(s));
  for (int row = 12; row <= 15; ++row) con.new_line();
  wait_for_space(con);
}

}  // namespace

void show_tax_help(Console& con, const GameState& s) {
  explanation_page(con);
  figures_page(con, s);
}

}  // namespace torvanex
