// The summary of the year's taxes, benefits and reforms, and its one question.
#include "budget/review.hpp"

#include <cmath>
#include <string_view>

#include "seam/control_texts.hpp"
#include "state/faults.hpp"

namespace torvanex {

namespace {

// Takes a rate held as a fraction and shows it in per cent, so 0.335 appears as 33.5. The sign is
// placed by column, not straight after the figure, so that the signs of one column of taxes line
// up.
void percent(Console& con, float rate, int tab, FaultPolicy policy) {
  con.layout(checked(rate * 100.0f, policy), "##.#");
  con.tab(tab);
  con.text("%");
}

// One reform's row: its label and its whole millions.
void reform_row(Console& con, std::string_view label, float amount) {
  con.tab(15);
  con.text(label);
  // Rounded down before the layout, which would round by itself: 100.6 shows as 100 here, not 101,
  // just as on the reform screen's rows.
  con.layout(std::floor(amount), "########");
  con.text(" M.");
  con.new_line();
}

void title(Console& con, const GameState& s) {
  con.tab(24);
  // Reverse video is switched on and off by hand because the line mixes texts with numbers; it
  // must be off again before the rest of the page is written.
  con.text(ctl::reverse_on);
  con.text(" PROPOSED CHANGES FOR YEAR ");
  con.plain(s.year);
  con.text(", TERM ");
  con.plain(s.term);
  con.text(".");
  con.text(ctl::reverse_off);
  con.new_line();
}

// Two taxes to a line, from columns 15 and 45. The three rates are fractions and go through
// `percent`; the three duties are kept as typed and are laid out unscaled.
void taxes(Console& con, const GameState& s) {
  const FaultPolicy policy = s.fault_policy;
  // clang-format off
  con.tab(15); con.text("Income tax........ ");   percent(con, s.income_tax_rate, 39, policy);
  con.tab(45); con.text("Corporation Tax..... "); percent(con, s.corporation_tax_rate, 71, policy);
  con.new_line();
  con.tab(15); con.text("Value Added Tax... ");   percent(con, s.vat_rate, 39, policy);
  con.tab(45); con.text("Tobacco Tax........# "); con.layout(s.tobacco_tax, "##.##");
  con.new_line();
  con.tab(15); con.text("Alcohol tax......# ");   con.layout(s.alcohol_tax, "##.##");
  con.tab(45); con.text("Petroleum Tax......# "); con.layout(s.petroleum_tax, "##.##");
  con.new_line();
  // clang-format on
}

void benefits(Console& con, const GameState& s) {
  // clang-format off
  con.tab(15); con.text("Child Allowance..#");   con.layout(s.child_allowance, "###.##");
  con.tab(45); con.text("Old Age Pension....#"); con.layout(s.old_age_pension, "###.##");
  con.new_line();
  con.tab(15); con.text("Unemployment pay.#");   con.layout(s.unemployment_benefit, "###.##");
  con.new_line();
  // clang-format on
}

void reforms(Console& con, const GameState& s) {
  reform_row(con, "Improvement of the Health Service......#", s.reform_health);
  reform_row(con, "Building new Homes.....................#", s.reform_homes);
  reform_row(con, "Creating Jobs for School Leavers.......#", s.reform_jobs);
  reform_row(con, "Building new Schools...................#", s.reform_schools);
  reform_row(con, "Improving the Transport System.........#", s.reform_transport);
}

}  // namespace

// Changes nothing in the state: the answer is only returned, and on true `run_budget_day` goes
// round its loop again, with the amounts shown here still in place.
bool review_proposed_changes(Console& con, const GameState& s) {
  con.clear();
  con.new_line();
  con.new_line();
  title(con, s);
  con.new_line();
  con.new_line();
  taxes(con, s);
  con.new_line();
  con.new_line();
  benefits(con, s);
  con.new_line();
  con.new_line();
  reforms(con, s);
  con.new_line();
  con.tab(5);
  con.text("Do you wish to alter your mind on any of this year's changes? Press ");
  con.reverse("'Y/N'");
  con.new_line();
  const std::string key = con.wait_for_key("YyNn");
  // N in either case gives false, which ends Budget Day and lets the caller reset its counters.
  return key == "Y" || key == "y";
}

}  // namespace torvanex
