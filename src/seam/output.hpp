// The output layer: the print position, tabbing, blank and character runs, the automatic new
// line at the output width, and numbers written in their plain form or in a layout. Nothing
// here takes memory from the heap: the sink is given runs of the caller's own text.
#pragma once

#include <string_view>

#include "seam/terminal.hpp"

namespace torvanex {

class Output {
 public:
  // The two output widths: the title and the load-or-new prompt, then the game itself.
  static constexpr int narrow_width = 80;
  static constexpr int wide_width = 160;

  explicit Output(ByteSink& sink, int width = narrow_width) : sink_(sink), width_(width) {}

  // Each character in turn; those of code 32 or more advance the print position, and one that
  // would stand at the output width is sent after a new line. A backspace takes the position
  // back one (never below 0); other control characters leave it.
  void text(std::string_view s);
  void new_line();
  // Puts the next character at print position n - 1; behind it, a new line first.
  void tab(int n);
  // n blanks; n copies of one character (boxes and rules).
  void blanks(int n);
  void run(char c, int n);
  // A number in its plain form (" 5 "), or placed in a layout such as "##.##".
  void plain(float value);
  void layout(float value, std::string_view picture);
  // The value rounded down, then written plain.
  void whole(float value);

  // Control texts and the common pieces built from them.
  void clear();  // clear screen, then a new line: writing continues at row 1
  void move_cursor(int row, int column);
  void row8();                        // the row-8 position
  void reverse(std::string_view s);   // s in reverse video
  void emphasis(std::string_view s);  // s with emphasis
  void cursor_on();
  void cursor_off();

  int position() const { return position_; }
  int width() const { return width_; }
  void set_width(int width) { width_ = width; }

 private:
  ByteSink& sink_;
  int width_;
  int position_ = 0;
};

}  // namespace torvanex
