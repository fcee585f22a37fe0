// Keys from the keyboard as the game receives them.
#include "frontends/tty_keys.hpp"

#include <curses.h>
#include <gtest/gtest.h>

namespace torvanex {
namespace {

using Kind = TtyKey::Kind;

struct KeyCase {
  int curses_code;
  Kind kind;
  int game_key;
};

// clang-format off
const KeyCase key_cases[] = {
  {13, Kind::key, 13}, {10, Kind::key, 13}, {KEY_ENTER, Kind::key, 13},
  {8, Kind::key, 8}, {127, Kind::key, 8}, {KEY_BACKSPACE, Kind::key, 8},
  {' ', Kind::key, ' '}, {'y', Kind::key, 'y'}, {'Y', Kind::key, 'Y'}, {'~', Kind::key, '~'},
  {27, Kind::key, 27}, {0xA3, Kind::key, 0xA3}, {255, Kind::key, 255},
  {12, Kind::redraw, 0}, {KEY_RESIZE, Kind::resized, 0},
  // Cursor and function keys must not turn into letters the game would take as answers.
  {KEY_UP, Kind::ignored, 0}, {KEY_F(1), Kind::ignored, 0}, {KEY_DC, Kind::ignored, 0},
  {KEY_MOUSE, Kind::ignored, 0}, {256, Kind::ignored, 0},
};
// clang-format on

TEST(TtyKeys, TranslatesCursesCodesToTheGamesKeys) {
  for (const KeyCase& c : key_cases) {
    SCOPED_TRACE(c.curses_code);
    const TtyKey key = translate_tty_key(c.curses_code);
    EXPECT_EQ(key.kind, c.kind);
    if (c.kind == Kind::key) {
      EXPECT_EQ(key.code, c.game_key);
    }
  }
}

}  // namespace
}  // namespace torvanex
