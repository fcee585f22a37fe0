// The reform screen, the year's draw and the recognition of a social reform.
#include "budget/reforms.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "seam/control_texts.hpp"
#include "shared_screens/screen_elements.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/digit_draws.hpp"
#include "state/faults.hpp"
#include "state/game_history.hpp"

namespace torvanex {

namespace {

struct Reform {
  std::string_view label;
  float GameState::*amount;
};

// In key order, which is also the order in which the total adds them up.
const std::array<Reform, 5> reforms = {{
    {"1. Improve Health Service................. #", &GameState::reform_health},
    {"2. Build New Homes........................ #", &GameState::reform_homes},
    {"3. Create Jobs for School Leavers......... #", &GameState::reform_jobs},
    {"4. Build New Schools...................... #", &GameState::reform_schools},
    {"5. Improve Transportation Systems......... #", &GameState::reform_transport},
}};

constexpr int most_social_reforms = 3;

// Each row shows its amount rounded down; the total goes to the layout as it is, so 100.6
// shows as 100 on its row and 101 in the total.
void draw_reform_screen(Console& con, const GameState& s) {
  con.clear();
  show_status_panel(con, s);
  // clang-format off
  con.tab(31); con.reverse(" REFORM OPPORTUNITIES "); con.new_line();
  con.new_line();
  for (const Reform& r : reforms) {
    con.tab(15); con.text(r.label); con.layout(std::floor(s.*r.amount), "########");
    con.tab(67); con.text(" M."); con.new_line();
  }
  con.tab(60); con.run(ctl::double_horizontal, 10); con.new_line();
  con.tab(50); con.text("Total    "); con.layout(s.reform_total, "########"); con.text(" M.");
  con.new_line();
  con.new_line();
  con.new_line();
  con.tab(15); con.reverse(" SPACE BAR "); con.text("  When finished "); con.new_line();
  con.new_line();
  con.tab(15); con.text("Enter PREFIX number of reform to change  "); con.new_line();
  // clang-format on
}

// A negative amount counts as spent all the same.
void change_amount(Console& con, GameState& s, char key) {
  con.tab(16);
  con.text(std::string("Enter AMOUNT you wish to allocate to category ") + key + " ");
  s.*reforms[static_cast<size_t>(key - '1')].amount = std::fabs(con.read_number());
  float total = 0.0f;
  for (const Reform& r : reforms) total += s.*r.amount;
  s.reform_total = checked(total, s.fault_policy);
}

// A pick from 0 to 5 and a level from 0 to 4, drawn again until both fit; every attempt grows
// the threshold's base with inflation.
void draw_for_the_year(GameState& s, DrawSource& rng) {
  do {
    s.reform_pick_or_weeks = draw_digit(rng);
    s.yearly_draw = draw_digit(rng);
    s.reform_threshold_base =
        checked(s.reform_threshold_base * s.inflation + s.reform_threshold_base, s.fault_policy);
  } while (s.reform_pick_or_weeks > 5.0f || s.yearly_draw > 4.0f);
}

// A generous total is worth ten points of popularity, up to ten.
void spending_bonus(GameState& s) {
  if (s.yearly_draw * 200.0f < s.reform_total && s.tax_popularity < 10.0f) {
    s.tax_popularity += 10.0f;
    note_reform_bonus(s);
  }
}

// The picked reform got more than the level times the base. A pick of 0 picks nothing.
bool recognised(const GameState& s) {
  if (s.reform_pick_or_weeks < 1.0f) return false;
  const float threshold = checked(s.yearly_draw * s.reform_threshold_base, s.fault_policy);
  const Reform& picked = reforms[static_cast<size_t>(s.reform_pick_or_weeks) - 1];
  return s.*picked.amount > threshold;
}

// A social reform is recognised: the news it makes, and one more of the term's three.
void recognise_social_reform(GameState& s) {
  s.banner_text = " A SOCIAL REFORM HAS BEEN RECOGNIZED ";
  if (s.social_reforms < most_social_reforms) s.social_reforms += 1.0f;
  note_news(s, news::social_reform);
  s.reform_event_count += 1.0f;
}

// The news banner twice, then the news in reverse video, held for the message pause.
void show_social_reform(Console& con, const GameState& s) {
  con.clear();
  show_news_banner(con);
  con.clear();
  show_news_banner(con);
  // clang-format off
  con.row8(); con.tab(23); con.reverse(s.banner_text); con.new_line();
  // clang-format on
  for (int i = 0; i < 6; ++i) con.new_line();
  con.pause(pause_counts::message);
}

// The year's draws, the spending bonus, then a social reform when the country recognises one.
void leave_reform_screen(Console& con, GameState& s, DrawSource& rng) {
  draw_for_the_year(s, rng);
  spending_bonus(s);
  // Three in a term is all the country will recognise.
  if (s.social_reforms == most_social_reforms) return;
  if (!recognised(s)) return;
  recognise_social_reform(s);
  show_social_reform(con, s);
}

}  // namespace

void run_reform_screen_first_entry(Console& con, GameState& s, DrawSource& rng) {
  for (const Reform& r : reforms) s.*r.amount = 0.0f;
  s.reform_total = 0.0f;
  run_reform_screen_re_entry(con, s, rng);
}

void run_reform_screen_re_entry(Console& con, GameState& s, DrawSource& rng) {
  s.reform_event_count += 1.0f;
  s.reform_pass_count += 1.0f;
  for (;;) {
    draw_reform_screen(con, s);
    const std::string key = con.wait_for_key("12345 ");
    if (key == " ") break;
    change_amount(con, s, key[0]);
  }
  leave_reform_screen(con, s, rng);
}

}  // namespace torvanex
