// The two pages of the benefit help.
#include "budget/benefit_help.hpp"

#include <cmath>
#include <string_view>

#include "shared_screens/screen_elements.hpp"
#include "state/faults.hpp"

namespace torvanex {

namespace {

// The first page of the help: how the costs of the benefits are reckoned.
void explanation_page(Console& con) {
  // clang-format off
  con.new_line();
  con.new_line();
  con.tab(30); con.reverse("  COSTS OF BENEFITS  "); con.new_line();
  con.new_line();
  for (std::string_view line : {
           "The costs of benefits depend on the number of people receiving them ",
           "multiplied by the value each receives. The following table shows the cost in",
           "millions of Pounds for each change by #1. These figures are based on the",
           "number of children, pensioners and unemployed persons as at present."}) {
    con.tab(3); con.text(line); con.new_line();
  }
  con.new_line();
  con.new_line();
  con.tab(3); con.emphasis("You may see this information only once per year of office.");
  con.new_line();
  // clang-format on
  wait_for_space(con);
}

// A pound a week more for every one of `millions` people, in pounds million a year.
void cost_row(Console& con, std::string_view label, float millions, FaultPolicy policy) {
  con.tab(15);
  con.text(label);
  con.plain(std::floor(checked(millions * 52.0f, policy)));
  con.tab(68);
  con.text("M.");
  con.new_line();
}

// The second page: what a pound a week more on each benefit costs this year.
void costs_page(Console& con, const GameState& s) {
  con.clear();
  con.row8();
  con.new_line();
  cost_row(con, "Child Allowance costs...................... # ", s.children, s.fault_policy);
  con.new_line();
  cost_row(con, "Old Age Pension costs...................... # ", s.pensioners, s.fault_policy);
  con.new_line();
  cost_row(con, "Unemployment Benefits costs................ # ", s.unemployment, s.fault_policy);
  for (int row = 14; row <= 16; ++row) con.new_line();
  wait_for_space(con);
}

}  // namespace

void show_benefit_help(Console& con, const GameState& s) {
  explanation_page(con);
  costs_page(con, s);
}

}  // namespace torvanex
