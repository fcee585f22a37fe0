// Keys from curses to the game.
#include "terminal/tty_keys.hpp"

#include <curses.h>

namespace torvanex {

namespace {

constexpr int enter = 13;
constexpr int line_feed = 10;
constexpr int backspace = 8;
constexpr int delete_key = 127;
constexpr int ctrl_l = 12;

}  // namespace

TtyKey translate_tty_key(int code) {
  using Kind = TtyKey::Kind;
  // Named keys are tested before the range check because curses numbers KEY_ENTER, KEY_BACKSPACE
  // and KEY_RESIZE above 255, where the last test would drop them. ERR, which is -1, is ignored by
  // that test too.
  if (code == enter || code == line_feed || code == KEY_ENTER) return {Kind::key, enter};
  if (code == backspace || code == delete_key || code == KEY_BACKSPACE)
    return {Kind::key, backspace};
  if (code == KEY_RESIZE) return {Kind::resized};
  if (code == ctrl_l) return {Kind::redraw};
  if (code < 0 || code > 255) return {Kind::ignored};
  return {Kind::key, code};
}

}  // namespace torvanex
