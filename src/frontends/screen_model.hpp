// An 80 x 24 H19 screen that the game's byte stream is played into: what a person would see.
// The interactive terminal paints it with curses; tests read its rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvanex {

struct Cell {
  unsigned char byte = ' ';  // as sent: code page 437 above 127, "#" for the pound sign
  bool reverse = false;
  bool emphasis = false;   // ESC 0 ... ESC 1
  bool highlight = false;  // ESC ( ... ESC )
  bool operator==(const Cell&) const = default;
};

class ScreenModel {
 public:
  static constexpr int rows = 24;
  static constexpr int columns = 80;

  ScreenModel();

  // Interprets the bytes in order; an escape sequence may be split across calls.
  void feed(std::string_view bytes);
  // As feed, for whole sequences, but faster for a long stream: what comes before its last clear
  // is passed over, save the attributes and the cursor's visibility it sets (and the bells).
  void feed_from_last_clear(std::string_view bytes);

  // One cell; a row or column off the screen throws.
  const Cell& cell(int row, int column) const;
  // The bytes of `length` cells of a row from `column` (the whole row by default).
  std::string text(int row, int column = 0, int length = columns) const;
  // The row without its trailing blanks.
  std::string trimmed(int row) const;
  bool reverse(int row, int column) const { return cell(row, column).reverse; }

  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool cursor_visible() const { return cursor_visible_; }
  // The bytes that bring a screen model in any state to this one, cell for cell, with the
  // cursor, its pending wrap and the attributes in force as they are here (no bell).
  std::string repaint() const;
  // How many bells have sounded since the model was made.
  int bells() const { return bells_; }
  // Goes up whenever anything visible changes, so a painter can skip unchanged screens.
  std::uint64_t generation() const { return generation_; }

 private:
  void put(unsigned char byte);
  void control(unsigned char byte);
  // Takes the next byte of an escape sequence and carries the sequence out once it is whole.
  void escape(unsigned char byte);
  void run_sequence();
  void move_to(int row, int column);
  void set_cell(int row, int column, const Cell& cell);
  void line_feed();
  void scroll_up();
  void clear();
  // The bytes that turn each attribute on or off as it is in `cell`.
  static std::string attributes_of(const Cell& cell);

  std::array<std::array<Cell, columns>, rows> cells_{};
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  bool pending_wrap_ = false;
  bool cursor_visible_ = true;
  bool reverse_ = false;
  bool emphasis_ = false;
  bool highlight_ = false;
  int bells_ = 0;
  std::uint64_t generation_ = 0;
  std::string sequence_;  // an escape sequence still being read
};

}  // namespace torvanex
