// Keys from curses to the game.
#include "frontends/tty_keys.hpp"

#include <curses.h>

#include "terminal/terminal.hpp"

namespace torvanex {

namespace {

// Every way of pressing Enter or Backspace reaches the game as the one code it knows.
struct Alias {
  int curses_code;
  int game_key;
};
constexpr Alias aliases[] = {
    {keys::enter, keys::enter},
    {keys::line_feed, keys::enter},
    {KEY_ENTER, keys::enter},
    {keys::backspace, keys::backspace},
    {keys::delete_key, keys::backspace},
    {KEY_BACKSPACE, keys::backspace},
};

}  // namespace

TtyKey translate_tty_key(int code) {
  using Kind = TtyKey::Kind;
  for (const Alias& alias : aliases)
    if (code == alias.curses_code) return {Kind::key, alias.game_key};
  if (code == KEY_RESIZE) return {Kind::resized};
  if (code == keys::ctrl_l) return {Kind::redraw};
  if (code < 0 || code > 255) return {Kind::ignored};
  return {Kind::key, code};
}

}  // namespace torvanex
