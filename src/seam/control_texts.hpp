// The control texts of the H19 terminal the game drives. Each begins with ESC; the characters
// after ESC count toward the print position like any other text.
#pragma once

#include <string>
#include <string_view>

namespace torvanex::ctl {

inline constexpr char esc = '\x1b';
inline constexpr char bell = '\x07';
inline constexpr char backspace = '\b';

inline constexpr std::string_view clear_screen = "\033E";
inline constexpr std::string_view cursor_up = "\033A";
inline constexpr std::string_view cursor_down = "\033B";
inline constexpr std::string_view goto_row8 = "\033Y( ";
inline constexpr std::string_view reverse_on = "\033p";
inline constexpr std::string_view reverse_off = "\033q";
inline constexpr std::string_view attr_on = "\0330";
inline constexpr std::string_view attr_off = "\0331";
inline constexpr std::string_view highlight_on = "\033(";
inline constexpr std::string_view highlight_off = "\033)";
inline constexpr std::string_view cursor_off = "\033x5";
inline constexpr std::string_view cursor_on = "\033y5";
inline constexpr std::string_view startup_mode_1 = "\033i1";
inline constexpr std::string_view startup_mode_2 = "\033i2";
inline constexpr std::string_view party_list_prefix = "\033+";

// Codes below 32 and DEL drive a terminal rather than show a character.
constexpr bool is_control_code(unsigned char code) { return code < 32 || code == 127; }

// A text from outside the game (a file name, a path, a name read from a file) as it may be
// shown: each control character would drive the terminal, so it is shown as "?".
inline std::string with_controls_shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (is_control_code(static_cast<unsigned char>(c))) c = '?';
  return shown;
}

// Code page 437 characters of the boxes, rules and frames.
inline constexpr char full_block = '\xDB';
inline constexpr char upper_half_block = '\xDF';
inline constexpr char lower_half_block = '\xDC';
inline constexpr char double_top_left = '\xC9';
inline constexpr char double_top_right = '\xBB';
inline constexpr char double_bottom_left = '\xC8';
inline constexpr char double_bottom_right = '\xBC';
inline constexpr char double_horizontal = '\xCD';
inline constexpr char double_vertical = '\xBA';
inline constexpr char small_square = '\xFE';

}  // namespace torvanex::ctl
