// Painting the model with ncursesw.
#include "frontends/tty_painter.hpp"

#include <curses.h>

#include "frontends/tty_glyphs.hpp"
#include "frontends/tty_notice.hpp"
#include "frontends/tty_restore.hpp"

namespace torvanex {

void TtyPainter::paint(const ScreenModel& model) {
  int height = 0;
  int width = 0;
  getmaxyx(stdscr, height, width);
  if (!window_fits_game(width, height)) return show_notice(width, height);
  if (switched_) bells_ = model.bells();
  if (model.bells() != bells_) {
    beep();
    bells_ = model.bells();
  }
  if (valid_ && !showing_notice_ && !switched_ && model.generation() == generation_) return;
  switched_ = false;

  // Only after a resize or a request does the real screen get cleared: an ESC E in the
  // stream clears the model, so an identical redraw sends almost nothing.
  const bool everything = !valid_ || showing_notice_;
  if (everything) clear();
  showing_notice_ = false;
  bool changed = everything;
  for (int row = 0; row < ScreenModel::rows; ++row)
    for (int column = 0; column < ScreenModel::columns; ++column) {
      const Cell& cell = model.cell(row, column);
      if (!everything && cell == shown_[row][column]) continue;
      draw_cell(row, column, cell);
      shown_[row][column] = cell;
      changed = true;
    }
  valid_ = true;
  generation_ = model.generation();
  // A prompt that writes its lines again on every poll changes nothing on the real screen,
  // and then curses is not even asked.
  if (place_cursor(model) || changed) {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void TtyPainter::draw_cell(int row, int column, const Cell& cell) {
  attr_t attributes = A_NORMAL;
  if (cell.reverse) attributes |= A_REVERSE;
  if (cell.emphasis) attributes |= A_BOLD;
  if (cell.highlight) attributes |= A_UNDERLINE;
  const wchar_t glyph[2] = {tty_glyph(cell.byte, utf8_), L'\0'};
  cchar_t character;
  setcchar(&character, glyph, attributes, 0, nullptr);
  mvadd_wch(row, column, &character);
}

bool TtyPainter::place_cursor(const ScreenModel& model) {
  const int visible = model.cursor_visible() ? 1 : 0;
  const bool moved = visible != cursor_visible_ || model.cursor_row() != cursor_row_ ||
                     model.cursor_column() != cursor_column_;
  if (visible != cursor_visible_) send_terminal_text(screen_, visible ? "cnorm" : "civis");
  cursor_visible_ = visible;
  cursor_row_ = model.cursor_row();
  cursor_column_ = model.cursor_column();
  move(cursor_row_, cursor_column_);
  return moved;
}

void TtyPainter::show_notice(int width, int height) {
  if (showing_notice_ && width == notice_width_ && height == notice_height_) return;
  showing_notice_ = true;
  notice_width_ = width;
  notice_height_ = height;
  clear();
  for (const NoticeLine& line : small_window_notice(width, height))
    mvaddnstr(line.row, line.column, line.text.c_str(), width - line.column);
  send_terminal_text(screen_, "civis");
  cursor_visible_ = 0;
  cursor_row_ = cursor_column_ = -1;
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace torvanex
