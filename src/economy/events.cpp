// The news events: each check, the screen of its event under the NEWS banner, and what the
// event does to the country.
#include "economy/events.hpp"

#include <cmath>
#include <string_view>

#include "economy/model_arithmetic.hpp"
#include "seam/control_texts.hpp"
#include "shared_screens/screen_elements.hpp"
#include "state/faults.hpp"
#include "state/game_history.hpp"

namespace torvanex {

namespace {

// `count` rows left empty below an event's text.
void empty_rows(Console& con, int count) {
  for (int i = 0; i < count; ++i) con.new_line();
}

// A clear screen with the NEWS banner; the event's text starts at the row-8 position.
void headline(Console& con) {
  con.clear();
  show_news_banner(con);
  con.row8();
}

// The breakdown is announced three times over before the country goes to the polls.
void show_law_and_order_broken(Console& con) {
  for (int i = 0; i < 3; ++i) {
    con.clear();
    show_news_banner(con);
  }
  // clang-format off
  con.row8(); con.reverse("Law and Order has broken down. A GENERAL ELECTION must take place IMMEDIATELY"); con.new_line();
  empty_rows(con, 4);
  // clang-format on
  con.pause(pause_counts::message);
}

// The riots end the calm: from now on every year is tested for the breakdown.
void riot(Console& con, GameState& s) {
  headline(con);
  // clang-format off
  con.tab(8); con.text(ctl::reverse_on); con.text(ctl::attr_on);
      con.text("  Severe rioting has occured in many large cities during the year.  ");
      con.text(ctl::reverse_off); con.text(ctl::attr_off); con.new_line();
  // clang-format on
  s.public_order = public_order_state::after_rioting;
  note_news(s, news::rioting);
  empty_rows(con, 3);
  con.pause(pause_counts::message);
}

// The benefits are a good way behind their benchmark.
void show_beware(Console& con) {
  headline(con);
  // clang-format off
  con.tab(38); con.text("BEWARE"); con.new_line();
  con.new_line();
  con.tab(17); con.emphasis("Social Benefits are falling behind inflation"); con.new_line();
  empty_rows(con, 3);
  // clang-format on
  con.pause(pause_counts::message);
}

// The benefits are half as much again behind their benchmark, or more.
void show_warning(Console& con) {
  headline(con);
  // clang-format off
  con.tab(33); con.reverse("    WARNING   "); con.new_line();
  con.new_line();
  con.tab(10); con.text(" Social Benefits are falling "); con.emphasis("badly"); con.text(" behind Inflation "); con.new_line();
  empty_rows(con, 3);
  // clang-format on
  con.pause(pause_counts::message);
}

// The WETS name the old rate; the cut rate follows two rows below.
void party_rebellion(Console& con, GameState& s) {
  headline(con);
  // clang-format off
  con.tab(15); con.text("Party WETS have rebelled against ");
      con.layout(checked(100.0f * s.income_tax_rate, s.fault_policy), "##.#"); con.text("% income tax"); con.new_line();
  s.income_tax_rate = checked(0.40f + 0.02f * s.yearly_draw, s.fault_policy);
  note_news(s, news::income_tax_revolt);
  con.new_line();
  con.tab(15); con.text("It must be reduced to "); con.text(ctl::reverse_on);
      con.plain(checked(100.0f * s.income_tax_rate, s.fault_policy)); con.text(ctl::reverse_off); con.text(" %"); con.new_line();
  // clang-format on
  con.pause(pause_counts::message);
}

// Business names its own price: a cut to 50 % or one of the five steps of 2.5 % above it.
void business_threat(Console& con, GameState& s, DrawSource& rng) {
  const float k = draw_digit_at_most(5.0f, rng);
  con.clear();
  s.corporation_tax_rate = 0.5f + 0.025f * k;
  note_news(s, news::corporation_tax_revolt);
  show_news_banner(con);
  // clang-format off
  con.row8(); con.tab(5); con.text("The Institute of Directors and the CBI have threatened to withdraw their"); con.new_line();
  con.tab(5); con.text("co-operation unless Corporation Tax is reduced."); con.new_line();
  con.new_line();
  con.tab(5); con.text("The CABINET supports this move and the tax is to be reduced to ");
      con.layout(100.0f * s.corporation_tax_rate, "##.##"); con.text(" %"); con.new_line();
  // clang-format on
  wait_for_space(con);
}

}  // namespace

AfterEvent check_law_and_order(Console& con, GameState& s) {
  if (!(s.unemployment > 3.05f && s.public_order == public_order_state::after_rioting &&
        s.inflation >= 0.12f))
    return AfterEvent::go_on;
  note_news(s, news::law_and_order);
  show_law_and_order_broken(con);
  s.forced_election = forced_election_state::forced;
  s.public_order = public_order_state::broken_down;
  return AfterEvent::election_now;
}

void check_rioting(Console& con, GameState& s, DrawSource& rng) {
  // The digit is drawn whatever the country's state, so every later draw depends on it.
  const float riot_draw = draw_digit_at_most(7.0f, rng) - std::floor(s.unemployment);
  if (riot_draw <= 1.0f && s.public_order == public_order_state::calm && s.year > 2.0f &&
      s.popularity < 22.0f && s.unemployment > 2.3f && s.social_reforms < 2.0f)
    riot(con, s);
}

void check_benefit_warnings(Console& con, GameState& s) {
  // A restored game whose benefits add up to 0 is invalid data, found out here.
  const float q = checked_divide(s.benefits_benchmark, s.benefits_sum, s.fault_policy);
  if (q > 1.3f && q < 1.5f) {
    note_news(s, news::benefits_behind);
    show_beware(con);
  }
  if (q >= 1.5f) {
    note_news(s, news::benefits_badly_behind);
    show_warning(con);
  }
}

void check_income_tax_revolt(Console& con, GameState& s) {
  if (s.income_tax_rate > 0.5f) party_rebellion(con, s);
}

void check_corporation_tax_revolt(Console& con, GameState& s, DrawSource& rng) {
  if (s.corporation_tax_rate > 0.65f) business_threat(con, s, rng);
}

}  // namespace torvanex
