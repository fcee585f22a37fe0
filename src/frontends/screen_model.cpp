// The H19 screen model: a small state machine that plays the game's byte stream into 80 x 24
// cells, as the terminal the game was made for would show it.
#include "frontends/screen_model.hpp"

#include <string.h>

#include <algorithm>

#include "seam/control_texts.hpp"
#include "seam/terminal.hpp"

namespace torvanex {

namespace {

constexpr unsigned char esc = ctl::esc;
constexpr unsigned char bell = ctl::bell;
constexpr unsigned char backspace = keys::backspace;
constexpr unsigned char line_feed_code = keys::line_feed;
constexpr unsigned char carriage_return = keys::enter;

// How many bytes a sequence takes, ESC and its command letter included: the cursor address has
// a row and a column, the mode settings one parameter each, everything else none.
std::size_t sequence_length(unsigned char command) {
  switch (command) {
    case 'Y':
      return 4;
    case 'x':
    case 'y':
    case 'i':
      return 3;
    default:
      return 2;
  }
}

// A cursor address byte is 32 plus the row or column; a screen edge stops it.
int address(unsigned char byte, int size) { return std::clamp(int{byte} - 32, 0, size - 1); }

}  // namespace

ScreenModel::ScreenModel() = default;

void ScreenModel::feed(std::string_view bytes) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!sequence_.empty()) {
      escape(byte);
    } else if (byte == esc) {
      sequence_.push_back(c);
    } else if (byte < 32) {
      control(byte);
    } else {
      put(byte);
    }
  }
}

namespace {

// Where the last of the sequence `wanted` begins in `bytes` before `end`, or npos. No parameter
// byte of a sequence is ESC, so every ESC in the stream begins a sequence.
std::size_t last_sequence(std::string_view bytes, std::string_view wanted, std::size_t end) {
  while (end > 0) {
    const void* found = ::memrchr(bytes.data(), esc, end);
    if (found == nullptr) return std::string_view::npos;
    const std::size_t at = static_cast<const char*>(found) - bytes.data();
    if (bytes.substr(at, wanted.size()) == wanted) return at;
    end = at;
  }
  return std::string_view::npos;
}

}  // namespace

void ScreenModel::feed_from_last_clear(std::string_view bytes) {
  const std::size_t clear = last_sequence(bytes, ctl::clear_screen, bytes.size());
  if (clear == std::string_view::npos || clear == 0) return feed(bytes);
  constexpr std::string_view settings[][2] = {{ctl::reverse_on, ctl::reverse_off},
                                              {ctl::attr_on, ctl::attr_off},
                                              {ctl::highlight_on, ctl::highlight_off},
                                              {ctl::cursor_off, ctl::cursor_on}};
  for (const auto& [on, off] : settings) {
    const std::size_t at_on = last_sequence(bytes, on, clear);
    const std::size_t at_off = last_sequence(bytes, off, clear);
    if (at_on != std::string_view::npos && (at_off == std::string_view::npos || at_on > at_off))
      feed(on);
    else if (at_off != std::string_view::npos)
      feed(off);
  }
  feed(bytes.substr(clear));
}

const Cell& ScreenModel::cell(int row, int column) const { return cells_.at(row).at(column); }

std::string ScreenModel::text(int row, int column, int length) const {
  const auto& line = cells_.at(row);
  const int first = std::clamp(column, 0, columns);
  const int last = std::clamp(first + std::max(length, 0), first, columns);
  std::string bytes;
  for (int c = first; c < last; ++c) bytes.push_back(static_cast<char>(line[c].byte));
  return bytes;
}

std::string ScreenModel::trimmed(int row) const {
  std::string line = text(row);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// A character in the last column waits there; only the next printable one wraps, as on a VT100.
void ScreenModel::put(unsigned char byte) {
  if (pending_wrap_) {
    pending_wrap_ = false;
    move_to(cursor_row_, 0);
    line_feed();
  }
  set_cell(cursor_row_, cursor_column_, Cell{byte, reverse_, emphasis_, highlight_});
  if (cursor_column_ == columns - 1) {
    pending_wrap_ = true;
  } else {
    move_to(cursor_row_, cursor_column_ + 1);
  }
}

void ScreenModel::control(unsigned char byte) {
  switch (byte) {
    case carriage_return:
      move_to(cursor_row_, 0);
      break;
    case line_feed_code:
      line_feed();
      break;
    case backspace:
      move_to(cursor_row_, std::max(cursor_column_ - 1, 0));
      break;
    case bell:
      ++bells_;
      break;
    default:
      break;  // the H19 shows nothing for the other control codes
  }
}

void ScreenModel::escape(unsigned char byte) {
  sequence_.push_back(static_cast<char>(byte));
  if (sequence_.size() < sequence_length(static_cast<unsigned char>(sequence_[1]))) return;
  run_sequence();
  sequence_.clear();
}

void ScreenModel::run_sequence() {
  const auto command = static_cast<unsigned char>(sequence_[1]);
  const auto parameter = [this](std::size_t i) { return static_cast<unsigned char>(sequence_[i]); };
  switch (command) {
    case 'Y':
      move_to(address(parameter(2), rows), address(parameter(3), columns));
      break;
    case 'A':
      move_to(std::max(cursor_row_ - 1, 0), cursor_column_);
      break;
    case 'B':
      move_to(std::min(cursor_row_ + 1, rows - 1), cursor_column_);
      break;
    case 'E':
      clear();
      break;
    case 'p':
    case 'q':
      reverse_ = command == 'p';
      break;
    case '0':
    case '1':
      emphasis_ = command == '0';
      break;
    case '(':
    case ')':
      highlight_ = command == '(';
      break;
    case 'x':
    case 'y':
      if (parameter(2) == '5' && cursor_visible_ != (command == 'y')) {
        cursor_visible_ = command == 'y';
        ++generation_;
      }
      break;
    default:
      break;  // the start-up modes, the party list prefix and unknown sequences show nothing
  }
}

// Every cursor move ends a pending wrap, even one that leaves the cursor where it stands.
void ScreenModel::move_to(int row, int column) {
  pending_wrap_ = false;
  if (row == cursor_row_ && column == cursor_column_) return;
  cursor_row_ = row;
  cursor_column_ = column;
  ++generation_;
}

void ScreenModel::set_cell(int row, int column, const Cell& cell) {
  Cell& target = cells_[row][column];
  if (target == cell) return;
  target = cell;
  ++generation_;
}

// A line feed on the last row moves the screen up instead of the cursor down.
void ScreenModel::line_feed() {
  if (cursor_row_ == rows - 1) {
    pending_wrap_ = false;
    scroll_up();
  } else {
    move_to(cursor_row_ + 1, cursor_column_);
  }
}

void ScreenModel::scroll_up() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Cell{});
  ++generation_;
}

std::string ScreenModel::attributes_of(const Cell& cell) {
  return std::string(cell.reverse ? ctl::reverse_on : ctl::reverse_off) +
         std::string(cell.emphasis ? ctl::attr_on : ctl::attr_off) +
         std::string(cell.highlight ? ctl::highlight_on : ctl::highlight_off);
}

// Cleared, then each cell that is not a plain blank written where it stands; a cell in the last
// column is written last of all when the cursor waits there to wrap.
std::string ScreenModel::repaint() const {
  const auto address_of = [](int row, int column) {
    return std::string{char(esc), 'Y', char(32 + row), char(32 + column)};
  };
  std::string bytes = attributes_of(Cell{}) + std::string(ctl::clear_screen);
  Cell attributes{};
  int next_row = 0;  // where the next byte written lands without an address
  int next_column = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Cell& cell = cells_[r][c];
      if (cell == Cell{}) continue;
      const Cell wanted{' ', cell.reverse, cell.emphasis, cell.highlight};
      if (!(wanted == attributes)) bytes += attributes_of(wanted);
      attributes = wanted;
      if (r != next_row || c != next_column) bytes += address_of(r, c);
      bytes.push_back(char(cell.byte));
      next_row = c + 1 < columns ? r : -1;  // the last column waits to wrap: an address follows
      next_column = c + 1;
    }
  }
  bytes += address_of(cursor_row_, cursor_column_);
  if (pending_wrap_) {
    const Cell& last = cell(cursor_row_, cursor_column_);
    bytes += attributes_of(last);
    bytes.push_back(char(last.byte));
  }
  bytes += attributes_of(Cell{' ', reverse_, emphasis_, highlight_});
  bytes += cursor_visible_ ? ctl::cursor_on : ctl::cursor_off;
  return bytes;
}

// Clearing blanks every cell and homes the cursor; the attributes stay as they were set.
void ScreenModel::clear() {
  static const auto blank = [] {
    std::array<Cell, columns> row;
    row.fill(Cell{});
    return row;
  }();
  for (auto& row : cells_) {
    if (row == blank) continue;
    row = blank;
    ++generation_;
  }
  move_to(0, 0);
}

}  // namespace torvanex
