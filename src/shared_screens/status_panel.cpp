// The status panel.
#include "shared_screens/status_panel.hpp"

#include <string>

#include "seam/control_texts.hpp"
#include "shared_screens/screen_elements.hpp"
#include "state/faults.hpp"

namespace torvanex {

namespace {

// The top or bottom edge of the box, with its two corners.
void box_edge(Output& out, char left, char right) {
  out.text({&left, 1});
  out.run(ctl::double_horizontal, 76);
  out.text({&right, 1});
  out.new_line();
}

// One side of the box.
void box_side(Output& out) { out.text({&ctl::double_vertical, 1}); }

// The right side of the box, which ends a row of it.
void end_box_row(Output& out) {
  out.tab(78);
  box_side(out);
  out.new_line();
}

// Centred over the box.
void title_row(Output& out, const GameState& s) {
  write_centred_reverse_line(out,
                             " Right Honourable " + s.player_name + " MP (" + s.own_party + ") ");
}

}  // namespace

void show_status_panel(Output& out, const GameState& s) {
  out.text(ctl::clear_screen);
  out.cursor_on();
  out.new_line();
  title_row(out, s);
  box_edge(out, ctl::double_top_left, ctl::double_top_right);

  // clang-format off
  box_side(out);
  out.tab(7);  out.text("Term ");            out.plain(s.term);
  out.tab(34); out.text("Social Reforms ");  out.plain(s.social_reforms);
  out.tab(65); out.text("Year ");            out.plain(s.year);
  end_box_row(out);

  box_side(out);
  out.tab(7);  out.text("Unemployment ");    out.plain(s.unemployment); out.text(" million(s)");
  out.tab(50); out.text("Inflation ");       out.whole(checked(s.inflation * 100.0f, s.fault_policy)); out.text(" %");
  end_box_row(out);

  box_side(out);
  out.tab(7);  out.text("Retail Price Index ");   out.plain(s.retail_price_index);
  out.tab(50); out.text("Exchange Rate ($/#) ");  out.layout(s.exchange_rate, "##.##");
  end_box_row(out);

  box_side(out);
  out.tab(7);  out.text("Popularity Rating ");    out.whole(s.popularity);
  out.tab(50); out.text("Accumulated Balance ");  out.whole(s.accumulated_balance);
  end_box_row(out);
  // clang-format on

  box_edge(out, ctl::double_bottom_left, ctl::double_bottom_right);
}

}  // namespace torvanex
