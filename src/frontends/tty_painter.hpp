// Paints the screen model on the real terminal through curses: only the cells that changed
// since the last painting, or the small-window notice while the window is too small.
#pragma once

#include <array>
#include <cstdint>

#include "frontends/screen_model.hpp"

struct screen;  // curses' SCREEN

namespace torvanex {

class TtyPainter {
 public:
  // `utf8`: the locale can show code page 437 as Unicode; otherwise plain ASCII.
  explicit TtyPainter(bool utf8) : utf8_(utf8) {}

  // The curses screen the painting goes to, once it is up.
  void use_screen(screen* curses_screen) { screen_ = curses_screen; }
  // Brings the real screen up to the model (curses must be up).
  void paint(const ScreenModel& model);
  // The next painting clears the real screen and draws every cell and sets the cursor again
  // (a resize, Ctrl-L, a resume: curses may have shown the cursor meanwhile).
  void repaint_all() {
    valid_ = false;
    cursor_visible_ = -1;
  }
  // The next painting is of another model (a page of the almanac, or the game's screen again
  // after one): every cell is compared, and the bells that model rang before are not rung.
  void switch_model() { switched_ = true; }
  // Whether the window is too small for the game, going by the last painting.
  bool showing_notice() const { return showing_notice_; }

 private:
  // Puts up the small-window notice for a window of this size, unless it is already there.
  void show_notice(int width, int height);
  // Writes one cell to curses with its glyph and attributes.
  void draw_cell(int row, int column, const Cell& cell);
  // Whether the cursor moved, or was shown or hidden.
  bool place_cursor(const ScreenModel& model);

  bool utf8_;
  screen* screen_ = nullptr;
  bool valid_ = false;  // the real screen shows `shown_`
  bool showing_notice_ = false;
  bool switched_ = false;
  int notice_width_ = -1;
  int notice_height_ = -1;
  std::uint64_t generation_ = 0;
  int bells_ = 0;
  int cursor_visible_ = -1;  // as last set: 0 hidden, 1 shown, -1 not yet
  int cursor_row_ = -1;
  int cursor_column_ = -1;
  std::array<std::array<Cell, ScreenModel::columns>, ScreenModel::rows> shown_{};
};

}  // namespace torvanex
