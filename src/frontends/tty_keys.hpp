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

}  // namespace torvanex
