// The campaign weeks, the introduction, the manifesto screen with its units, and the amended
// rating with the offer of another try.
#include "election/campaign.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "election/manifesto.hpp"
#include "seam/number_format.hpp"
#include "shared_screens/screen_elements.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/digit_draws.hpp"
#include "state/faults.hpp"

namespace torvanex {

namespace {

constexpr float all_units = 1000.0f;

// The five labels, each with its full stops so that it ends in the 59th position of its row.
constexpr std::array<std::string_view, 5> category_labels = {
    "    1. Inflation...........................................",
    "    2. Unemployment........................................",
    "    3. Overseas Aid........................................",
    "    4. Law and Order.......................................",
    "    5. Taxes...............................................",
};

// From 2 to 5 weeks, each equally likely: a digit outside them is drawn again.
float draw_weeks(DrawSource& rng) { return draw_whole_in_range(10.0f, 2.0f, 5.0f, rng); }

// The gain of the week before comes off again; the rating never falls to nothing by it.
void take_back_gain(GameState& s) {
  s.popularity -= std::floor(s.manifesto_gain);
  if (s.popularity <= 0.0f) s.popularity = 5.0f;
}

// The first week's explanation, written over the weeks line from row 8 on.
void write_introduction(Console& con, const GameState& s) {
  // clang-format off
  con.row8(); con.tab(15); con.text("A General election must take place in ");
      con.plain(s.reform_pick_or_weeks); con.text(" weeks' time.");             con.new_line();
  con.new_line();
  con.tab(8); con.text("You now have the opportunity to improve your POPULARITY rating"); con.new_line();
  con.tab(20); con.text("Your present rating is "); con.whole(s.popularity);  con.new_line();
  con.text("You will have 1000 units to allocate and you should try to use these in areas"); con.new_line();
  con.text("which require immediate attention ie; If law and order has been a problem then"); con.new_line();
  con.text("allocate units to this category.");                                 con.new_line();
  con.new_line();
  con.text(" When you have allocated all your units, an amended POPULARITY rating will be"); con.new_line();
  con.text("displayed. You may try different allocations each week until the Election."); con.new_line();
  // clang-format on
}

// The weeks to go, and the introduction unless the player is on another try.
void open_week(Console& con, const GameState& s) {
  show_status_panel(con, s);
  // clang-format off
  con.tab(30); con.text("Weeks to Election : "); con.plain(s.reform_pick_or_weeks); con.new_line();
  // clang-format on
  con.pause(pause_counts::campaign);
  if (s.manifesto_retry_flag == manifesto_retry::another_try) return;
  write_introduction(con, s);
  wait_for_space(con);
}

// The five categories with their units, and what is left to place.
void write_manifesto_screen(Console& con, const GameState& s, const Manifesto& m) {
  con.clear();
  show_status_panel(con, s);
  // clang-format off
  con.row8(); con.tab(35); con.reverse(" MANIFESTO ");                               con.new_line();
  con.text("        CATEGORY"); con.tab(63); con.text("EMPHASIS");                   con.new_line();
  con.new_line();
  for (int key = 1; key <= 5; ++key) {
    con.text(category_labels[static_cast<size_t>(key - 1)]); con.tab(64);
        con.layout(manifesto_category(m, key), "####");                            con.new_line();
  }
  con.text("    Press "); con.reverse(" SPACE BAR "); con.text(" When finished...."); con.new_line();
  if (m.manifesto_units_left > 0.0f) {
    con.text("    You have "); con.plain(m.manifesto_units_left); con.text(" units to allocate");
                                                                                   con.new_line();
  } else {
    con.text("Although all your UNITS have been allocated you may still change the emphasis");
                                                                                   con.new_line();
    con.text("of your MANIFESTO. But first all or part of the table will reset to zero.");
                                                                                   con.new_line();
  }
  con.new_line();
  con.tab(25); con.text("Enter PREFIX of category");                               con.new_line();
  // clang-format on
}

// The units of the five categories added up, in key order.
float units_placed(const Manifesto& m) {
  return m.manifesto_inflation + m.manifesto_unemployment + m.manifesto_overseas_aid +
         m.manifesto_law_order + m.manifesto_taxes;
}

// A new number for one category replaces the old; once every unit is placed the others go back
// to nothing. More than 1000 in all is refused and asked for again on the row below.
void enter_units(Console& con, FaultPolicy policy, Manifesto& m, int chosen) {
  con.tab(25);
  con.text("Enter NUMBER of units to allocate to category " + std::to_string(chosen) + " .");
  for (;;) {
    for (int key = 1; key <= 5; ++key) {
      if (key == chosen) {
        manifesto_category(m, key) = std::fabs(con.read_number());
      } else if (m.manifesto_units_left < 1.0f) {
        manifesto_category(m, key) = 0.0f;
      }
    }
    m.manifesto_units_used = checked(units_placed(m), policy);
    if (m.manifesto_units_used <= all_units) break;
    con.tab(20);
    con.text("Insufficient Units - Please RE-ENTER.");
  }
  m.manifesto_units_left = all_units - m.manifesto_units_used;
}

// The manifesto screen until the space bar: each digit key enters units for its category.
void allocate_units(Console& con, const GameState& s, Manifesto& m) {
  for (;;) {
    write_manifesto_screen(con, s, m);
    const std::string key = con.wait_for_key("12345 ");
    if (key == " ") return;
    enter_units(con, s.fault_policy, m, key[0] - '0');
  }
}

// The week's gain goes into the rating, which stays from 8 to 80.
void weigh_week(GameState& s, const Manifesto& m) {
  s.manifesto_gain = weigh_manifesto(m, s, s.reform_pick_or_weeks);
  const float rating = std::floor(checked(s.popularity + s.manifesto_gain, s.fault_policy));
  s.popularity = rating < 8.0f ? 8.0f : rating > 80.0f ? 80.0f : rating;
}

// The amended rating, and true when the player wants another try.
bool another_try(Console& con, const GameState& s) {
  // clang-format off
  con.tab(10); con.text("Your amended POPULARITY rating is "); con.reverse(plain_number(s.popularity));
                                                                                   con.new_line();
  con.tab(10); con.text("For another try press"); con.reverse("'A'");
      con.text(" otherwise press the "); con.reverse("SPACE BAR"); con.text(".");  con.new_line();
  // clang-format on
  return con.wait_for_key("Aa ") != " ";
}

}  // namespace

void run_campaign(Console& con, GameState& s, DrawSource& rng) {
  con.clear();
  s.reform_pick_or_weeks = draw_weeks(rng);
  // In the first term a gain accepted in an earlier campaign is still there to be taken back.
  if (s.term >= 2.0f) s.manifesto_gain = 0.0f;
  for (;;) {
    take_back_gain(s);
    open_week(con, s);
    s.manifesto_gain = 0.0f;
    Manifesto m;
    allocate_units(con, s, m);
    weigh_week(s, m);
    s.reform_pick_or_weeks -= 1.0f;
    if (s.reform_pick_or_weeks < 1.0f) {
      // The last week's rating stands without a question.
      s.manifesto_retry_flag = manifesto_retry::not_chosen;
      s.manifesto_gain = 0.0f;
      return;
    }
    if (!another_try(con, s)) return;
    s.manifesto_retry_flag = manifesto_retry::another_try;
  }
}

}  // namespace torvanex
