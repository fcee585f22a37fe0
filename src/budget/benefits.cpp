// The benefits screen: "BUDGET DAY", " ** BENEFITS ** " and the three benefits with their keys.
#include "budget/benefits.hpp"

#include <string>
#include <string_view>

#include "budget/benefit_help.hpp"
#include "shared_screens/status_panel.hpp"

namespace torvanex {

namespace {

// One benefit's row: its label and its rate in pounds a week.
void benefit_row(Console& con, std::string_view label, float pounds) {
  con.tab(20);
  con.text(label);
  con.layout(pounds, "###.##");
  con.new_line();
}

// The help is offered only while the year's first drawing is on the screen.
void key_prompt(Console& con, const GameState& s) {
  con.tab(5);
  if (s.benefit_screen_count <= 1.0f) {
    con.text("Enter PREFIX of BENEFIT  to change(1-3), or ");
    con.reverse(" H ");
    con.text(" for HELP. ");
  } else {
    con.text("Enter PREFIX of BENEFIT to change.");
  }
  con.new_line();
}

// The benefits screen: the status panel, the three rates and the key prompt.
void draw_benefits_screen(Console& con, const GameState& s) {
  show_status_panel(con, s);
  // clang-format off
  con.row8(); con.tab(38); con.text("BUDGET DAY");                  con.new_line();
  con.tab(32); con.reverse(" ** BENEFITS ** ");                     con.new_line();
  con.new_line();
  con.new_line();
  benefit_row(con, "1. Child Allowance..............# ", s.child_allowance);
  con.new_line();
  benefit_row(con, "2. Old Age Pension..............# ", s.old_age_pension);
  con.new_line();
  benefit_row(con, "3. Unemployment benefits.........#", s.unemployment_benefit);
  con.new_line();
  con.new_line();
  con.tab(20); con.reverse(" SPACE BAR "); con.text("..No more changes."); con.new_line();
  con.new_line();
  con.new_line();
  key_prompt(con, s);
  // clang-format on
}

// The rate of the benefit with key 1 to 3; any other key is the unemployment benefit's.
float& benefit_field(GameState& s, char key) {
  switch (key) {
    case '1':
      return s.child_allowance;
    case '2':
      return s.old_age_pension;
    default:
      return s.unemployment_benefit;
  }
}

// Asks for the benefit's future rate and takes it as typed.
void change_benefit(Console& con, GameState& s, char key) {
  con.tab(5);
  con.text("Enter ");
  con.reverse(" FUTURE RATE ");
  con.text(std::string(" for category ") + key + " then press <CR> ");
  benefit_field(s, key) = con.read_number();
}

}  // namespace

void run_benefits_screen(Console& con, GameState& s) {
  for (;;) {
    s.benefit_screen_count += 1.0f;  // every drawing is counted, the one after the help too
    draw_benefits_screen(con, s);
    const std::string key = con.wait_for_key("Hh 123");
    if (key == " ") return;
    if (key == "H" || key == "h") {
      con.clear();  // even when the help has been seen this year
      if (s.benefit_screen_count < 2.0f) {
        s.benefit_screen_count += 1.0f;
        show_benefit_help(con, s);
      }
    } else {
      change_benefit(con, s, key[0]);
    }
  }
}

}  // namespace torvanex
