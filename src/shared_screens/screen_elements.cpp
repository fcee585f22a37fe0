// The title screen, the news banner, a centred reversed line and the space-bar wait.
#include "shared_screens/screen_elements.hpp"

#include <cmath>
#include <string>

#include "seam/control_texts.hpp"

namespace torvanex {

namespace {

// A row of the title frame: a block at each side, nothing between.
void frame_side_row(Output& out) {
  out.run(ctl::full_block, 1);
  out.tab(79);
  out.run(ctl::full_block, 1);
  out.new_line();
}

}  // namespace

void draw_title_frame(Output& out) {
  out.run(ctl::full_block, 1);
  out.run(ctl::upper_half_block, 77);
  out.run(ctl::full_block, 1);
  out.new_line();
  for (int i = 0; i < 9; ++i) frame_side_row(out);
  out.run(ctl::full_block, 1);
  out.run(ctl::lower_half_block, 77);
  out.run(ctl::full_block, 1);
  out.new_line();
}

void write_title_line(Output& out) {
  out.row8();
  out.run(ctl::full_block, 1);
  out.tab(33);
  out.emphasis(" TORVANEX ");
  out.new_line();
  frame_side_row(out);
}

// reverse_on already counts 1, so the first frame's tab 1 starts a new line: every frame is
// written on the row below the caller's and ends at that row's start.
void show_news_banner(Output& out) {
  for (int n = 1; n <= 67; n += 6) {
    out.text(ctl::reverse_on);
    out.tab(n);
    out.text("** NEWS **");
    out.text(ctl::cursor_up);
    out.new_line();
  }
  out.text(ctl::reverse_off);
  out.text({&ctl::bell, 1});
  out.new_line();
}

void write_centred_reverse_line(Output& out, std::string_view text) {
  out.tab(static_cast<int>(std::round(40.0f - static_cast<float>(text.size()) / 2.0f)));
  out.reverse(text);
  out.new_line();
}

void wait_for_space(Console& con) {
  con.cursor_off();
  con.new_line();
  con.move_cursor(22, 0);
  con.text("Press ");
  con.reverse(" SPACE BAR ");
  con.text(" to continue.");
  con.new_line();
  // The almanac key opens the game's record over this screen, on a terminal that can show it.
  while (con.wait_for_key(std::string(" ") + almanac_key) != " ") con.show_pages();
  con.cursor_on();
  con.new_line();
}

}  // namespace torvanex
