// Keys from curses to the game.
#include "frontends/tty_keys.hpp"

#include <curses.h>

#include "seam/terminal.hpp"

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

constexpr int escape = 27;
constexpr int mouse_report_bytes = 3;  // after ESC "[M": the button, the column, the row

// The bytes of a sequence: parameters and intermediates, then the final byte.
bool is_parameter(int code) { return code >= 0x20 && code <= 0x3F; }
bool is_final(int code) { return code >= 0x40 && code <= 0x7E; }

// The keypad in application mode sends SS3 and one of these for the key it stands for.
struct KeypadKey {
  int final_byte;
  int game_key;
};
constexpr KeypadKey keypad_keys[] = {
    {'M', keys::enter}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'j', '*'},
    {'o', '/'},         {'X', '='}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'},
    {'t', '4'},         {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

// The key a keypad's SS3 final byte stands for, or nothing the game takes.
TtyKey keypad_key(int final_byte) {
  for (const KeypadKey& key : keypad_keys)
    if (key.final_byte == final_byte) return {TtyKey::Kind::key, key.game_key};
  return {TtyKey::Kind::ignored};
}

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

// Ground state passes every code but ESC on; from ESC on, the codes belong to the sequence.
TtyKey TtyKeyReader::take(int code) {
  // A resize means the same wherever it falls.
  if (code == KEY_RESIZE) return translate_tty_key(code);
  if (code == KEY_MOUSE) {
    if (mouse_key_ == MouseKey::x10) return begin_mouse_bytes();
    state_ = State::csi;  // curses has taken ESC "[<"; the numbers follow
    return {TtyKey::Kind::ignored};
  }
  if (state_ == State::ground) {
    if (code != escape) return translate_tty_key(code);
    state_ = State::escape;
    return {TtyKey::Kind::ignored};
  }
  return in_sequence(code);
}

// The next code of a sequence begun with ESC.
TtyKey TtyKeyReader::in_sequence(int code) {
  const State state = state_;
  state_ = State::ground;
  // An Escape inside a sequence begins another; the first is dropped.
  if (code == escape) {
    state_ = State::escape;
    return {TtyKey::Kind::ignored};
  }
  switch (state) {
    case State::escape:
      if (code == '[') state_ = State::csi_start;
      if (code == 'O') state_ = State::ss3;
      return {TtyKey::Kind::ignored};  // or Alt and a key, dropped together
    case State::mouse_bytes:
      if (--mouse_bytes_left_ > 0) state_ = State::mouse_bytes;
      return {TtyKey::Kind::ignored};
    case State::console_function:
      return {TtyKey::Kind::ignored};  // the letter that ends it
    case State::csi_start:
      if (code == 'M') return begin_mouse_bytes();
      if (code == '[') {
        state_ = State::console_function;
        return {TtyKey::Kind::ignored};
      }
      [[fallthrough]];
    case State::csi:
    case State::ss3:
    case State::ss3_parameters:
      if (is_parameter(code)) {
        state_ = state == State::ss3 || state == State::ss3_parameters ? State::ss3_parameters
                                                                       : State::csi;
        return {TtyKey::Kind::ignored};
      }
      if (state == State::ss3 && is_final(code)) return keypad_key(code);
      if (is_final(code)) return {TtyKey::Kind::ignored};
      // A byte no sequence holds: the sequence was cut short, and the byte is a key of its own.
      return translate_tty_key(code);
    case State::ground:
      break;
  }
  return translate_tty_key(code);
}

// ESC "[M" (or the code curses names it by) begins a mouse report of three bytes of any value.
TtyKey TtyKeyReader::begin_mouse_bytes() {
  state_ = State::mouse_bytes;
  mouse_bytes_left_ = mouse_report_bytes;
  return {TtyKey::Kind::ignored};
}

// The escape delay has passed with the sequence unfinished.
TtyKey TtyKeyReader::flush() {
  const bool lone_escape = state_ == State::escape;
  state_ = State::ground;
  if (lone_escape) return {TtyKey::Kind::key, escape};
  return {TtyKey::Kind::ignored};
}

}  // namespace torvanex
