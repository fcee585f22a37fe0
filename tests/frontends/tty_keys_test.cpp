// Keys from the keyboard as the game receives them.
#include "frontends/tty_keys.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

// The keys the game receives for the codes curses gives, read through the escape-sequence
// reader, and flushed at the end as the escape delay would.
std::vector<int> keys_received(const std::vector<int>& codes,
                               TtyKeyReader::MouseKey mouse_key = TtyKeyReader::MouseKey::x10) {
  TtyKeyReader reader(mouse_key);
  std::vector<int> received;
  auto keep = [&](const TtyKey& key) {
    if (key.kind == Kind::key) received.push_back(key.code);
    if (key.kind == Kind::resized) received.push_back(KEY_RESIZE);
  };
  for (int code : codes) keep(reader.take(code));
  keep(reader.flush());
  EXPECT_FALSE(reader.pending());
  return received;
}

std::vector<int> codes_of(std::string_view bytes) {
  return std::vector<int>(bytes.begin(), bytes.end());
}

struct SequenceCase {
  std::vector<int> codes;
  std::vector<int> keys;
};

// clang-format off
const SequenceCase sequence_cases[] = {
  // Keys the terminal database does not name are dropped whole: not one byte answers a menu.
  {codes_of("\x1b[2^"), {}},                      // Ctrl-Insert in some terminals
  {codes_of("\x1b[15;8~"), {}},                   // F5 with modifiers
  {codes_of("\x1b[1;5A"), {}},
  {codes_of("\x1b[2$"), {}},                      // no final byte: the delay ends it
  {codes_of("\x1bO2P"), {}},                      // F1 with Shift
  {codes_of("\x1bOA"), {}},
  {codes_of("\x1b" "2"), {}},                     // Alt-2
  {codes_of("\x1bY"), {}},
  {codes_of("\x1b\x1b[A"), {}},                   // Alt and a cursor key
  {{27, KEY_UP}, {}},
  // What follows a sequence is a key again.
  {codes_of("\x1b[2^2"), {'2'}},
  {codes_of("\x1b" "21"), {'1'}},
  {codes_of("\x1b[2\r"), {13}},                   // cut short by Enter, which counts
  {codes_of("\x1b[2\x1b[3~5"), {'5'}},
  // A lone Escape is the Escape key; the keypad's keys are those they show.
  {codes_of("\x1b"), {27}},
  {codes_of("\x1b\x1b"), {27}},
  {codes_of("\x1bOr\x1bOn\x1bOy\x1bOm\x1bOM"), {'2', '.', '9', '-', 13}},
  {codes_of("\x1bO5r"), {}},
  // A resize is seen wherever it falls, and the sequence still ends as it should.
  {{27, '[', KEY_RESIZE, '2', '~', '3'}, {KEY_RESIZE, '3'}},
  {codes_of("Y2 \r"), {'Y', '2', ' ', 13}},
  // A mouse report holds a button and a place, whose bytes are not keys: the old form's three
  // bytes (a press of the first button is a blank) and the numbers of the newer one.
  {codes_of("\x1b[M !!2"), {'2'}},
  {codes_of("\x1b[M#\xff\x80 "), {' '}},
  {codes_of("\x1b[<0;10;5M\x1b[<0;10;5m1"), {'1'}},
  {codes_of("\x1b[32;10;5M1"), {'1'}},
  {{KEY_MOUSE, ' ', '!', '!', '3'}, {'3'}},
  // The Linux console's F1 to F5 end with a letter after a second "[".
  {codes_of("\x1b[[A\x1b[[By"), {'y'}},
};
// clang-format on

TEST(TtyKeys, EscapeSequencesAreReadToTheirEndAndDropped) {
  for (const SequenceCase& c : sequence_cases) {
    std::string shown;
    for (int code : c.codes) shown += code == 27 ? "ESC " : std::to_string(code) + " ";
    EXPECT_EQ(keys_received(c.codes), c.keys) << shown;
  }
}

// Curses names the start of a mouse report as the terminal database gives it: for a terminal of
// the newer form, the numbers and the final byte come after the name, and are not keys either.
TEST(TtyKeys, TheRestOfAMouseReportNamedByCursesIsDropped) {
  const std::vector<int> codes = {KEY_MOUSE, '0', ';', '1', '2', ';', '5', 'M', '4'};
  EXPECT_EQ(keys_received(codes, TtyKeyReader::MouseKey::sgr), std::vector<int>{'4'});
}

}  // namespace
}  // namespace torvanex
