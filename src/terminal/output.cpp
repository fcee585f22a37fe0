// The output layer's line model.
#include "terminal/output.hpp"

#include <cmath>

#include "terminal/control_texts.hpp"
#include "terminal/number_format.hpp"

namespace torvanex {

void Output::text(std::string_view s) {
  std::string bytes;
  bytes.reserve(s.size());
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 32) {
      // The wrap waits for the next printable byte: at a width of 80, the 80th byte leaves
      // position_ at 80, and the 81st sends the line break first and then stands at position 1. A
      // width of 0 or less turns wrapping off.
      if (width_ > 0 && position_ == width_) {
        bytes += "\r\n";
        position_ = 0;
      }
      ++position_;
    }
    bytes += c;
  }
  sink_.write(bytes);
}

void Output::new_line() {
  sink_.write("\r\n");
  position_ = 0;
}

void Output::tab(int n) {
  if (n < 1) n = 1;  // tab 0 and below act as tab 1
  // n counts from 1 and position_ from 0: tab 10 writes 5 blanks from position 4, but from
  // position 12 it starts a new line and writes 9.
  if (position_ > n - 1) new_line();
  blanks(n - 1 - position_);
}

void Output::blanks(int n) { run(' ', n); }

void Output::run(char c, int n) {
  // Zero and negative counts must stop here, since the cast would turn -1 into a huge size.
  if (n > 0) text(std::string(static_cast<size_t>(n), c));
}

void Output::plain(float value) { text(plain_number(value)); }

void Output::layout(float value, std::string_view picture) {
  text(number_in_layout(value, picture));
}

// Rounds towards minus infinity, so -2.5 is written as "-3 ".
void Output::whole(float value) { plain(std::floor(value)); }

void Output::clear() {
  text(ctl::clear_screen);
  new_line();
}

void Output::move_cursor(int row, int column) {
  const char address[] = {ctl::esc, 'Y', static_cast<char>(32 + row),
                          static_cast<char>(32 + column)};
  text(std::string_view(address, sizeof address));
}

void Output::row8() { text(ctl::goto_row8); }

void Output::reverse(std::string_view s) {
  text(ctl::reverse_on);
  text(s);
  text(ctl::reverse_off);
}

void Output::emphasis(std::string_view s) {
  text(ctl::attr_on);
  text(s);
  text(ctl::attr_off);
}

void Output::cursor_on() { text(ctl::cursor_on); }

void Output::cursor_off() { text(ctl::cursor_off); }

}  // namespace torvanex
