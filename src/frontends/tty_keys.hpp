// What a code read from curses means to the game: a key, a request to repaint, or nothing.
#pragma once

namespace torvanex {

struct TtyKey {
  enum class Kind {
    key,      // `code` is the game's key: Enter 13, Backspace 8, any other byte as it came
    ignored,  // a function or cursor key the game has no use for
    resized,  // the window changed size: repaint all of it
    redraw,   // Ctrl-L: the player asks for the screen to be drawn afresh
  };
  Kind kind;
  int code = 0;
};

// Translates one getch() code; the caller has already dealt with ERR.
TtyKey translate_tty_key(int curses_code);

// Reads the escape sequences that the terminal database does not name (a function key with
// modifiers, Alt and a key), which curses passes on as their separate bytes, and drops each
// whole, so that none of its bytes answers a menu: CSI (ESC "[", parameters, a final byte from
// 0x40 to 0x7E), SS3 (ESC "O", a final byte) and ESC followed by one key. The keypad's digits,
// signs and Enter, sent as SS3, are the keys they stand for. A lone Escape is the Escape key once
// no byte has followed it within the escape delay. A mouse report, sent by a terminal whose
// mouse was left switched on, is a sequence too: ESC "[M" and three bytes, or CSI "<" numbers.
// The Linux console's F1 to F5 are ESC "[[" and a letter.
class TtyKeyReader {
 public:
  // What comes after the code that curses gives for the start of a mouse report, as the terminal
  // database names it: the three bytes of ESC "[M", or the numbers and final byte of ESC "[<".
  enum class MouseKey { x10, sgr };
  explicit TtyKeyReader(MouseKey mouse_key = MouseKey::x10) : mouse_key_(mouse_key) {}

  // What one getch() code means, once it is known; a code that belongs to a sequence is ignored.
  TtyKey take(int curses_code);
  // Whether a sequence has begun and not yet ended.
  bool pending() const { return state_ != State::ground; }
  // Nothing more came within the escape delay: a lone Escape is the key, a sequence cut short
  // is dropped.
  TtyKey flush();

 private:
  enum class State {
    ground,
    escape,
    csi_start,
    csi,
    console_function,
    ss3,
    ss3_parameters,
    mouse_bytes
  };
  TtyKey in_sequence(int code);
  TtyKey begin_mouse_bytes();
  MouseKey mouse_key_;
  State state_ = State::ground;
  int mouse_bytes_left_ = 0;
};

}  // namespace torvanex
