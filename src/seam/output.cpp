// The output layer's line model: the input is passed to the sink in runs, broken only where
// the automatic new line falls, and numbers are formatted on the stack.
#include "seam/output.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "seam/control_texts.hpp"
#include "seam/number_format.hpp"

namespace torvanex {

namespace {

// Whether a character stands at a print position (control characters do not).
bool advances(char c) { return static_cast<unsigned char>(c) >= 32; }

// The print position after a control character: a backspace takes it back one, as it takes the
// cursor (never below 0), so that the echo's BS, blank, BS leaves it where the cursor is; every
// other control character leaves it as it is.
int position_after_control(char c, int position) {
  return c == ctl::backspace ? std::max(position - 1, 0) : position;
}

}  // namespace

void Output::text(std::string_view s) {
  // Most texts end before the width, and then no new line can fall inside them.
  if (s.size() <= static_cast<size_t>(std::max(width_ - position_, 0))) {
    for (const char c : s)
      position_ = advances(c) ? position_ + 1 : position_after_control(c, position_);
    if (!s.empty()) sink_.write(s);
    return;
  }
  size_t start = 0;  // the first character not yet passed on
  for (size_t i = 0; i < s.size(); ++i) {
    if (!advances(s[i])) {
      position_ = position_after_control(s[i], position_);
      continue;
    }
    if (position_ == width_) {
      sink_.write(s.substr(start, i - start));
      sink_.write("\r\n");
      start = i;
      position_ = 0;
    }
    ++position_;
  }
  if (start < s.size()) sink_.write(s.substr(start));
}

void Output::new_line() {
  sink_.write("\r\n");
  position_ = 0;
}

void Output::tab(int n) {
  if (n < 1) n = 1;  // tab 0 and below act as tab 1
  if (position_ > n - 1) new_line();
  blanks(n - 1 - position_);
}

void Output::blanks(int n) { run(' ', n); }

void Output::run(char c, int n) {
  char copies[64];
  std::memset(copies, c, sizeof copies);
  while (n > 0) {
    const int part = std::min(n, static_cast<int>(sizeof copies));
    text(std::string_view(copies, static_cast<size_t>(part)));
    n -= part;
  }
}

void Output::plain(float value) { text(plain_number_text(value).view()); }

void Output::layout(float value, std::string_view picture) {
  text(layout_number_text(value, picture).view());
}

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
