// The control texts of the H19 terminal the game drives. Each begins with ESC; the characters
// after ESC count toward the print position like any other text.
#pragma once

#include <string_view>

namespace torvanex::ctl {

inline constexpr char esc = '\x1b';
inline constexpr char bell = '\x07';

inline constexpr std::string_view clear_screen = "\x1b" "E";
inline constexpr std::string_view cursor_up = "\x1b" "A";
inline constexpr std::string_view cursor_down = "\x1b" "B";
inline constexpr std::string_view goto_row8 = "\x1b" "Y( ";
inline constexpr std::string_view reverse_on = "\x1b" "p";
inline constexpr std::string_view reverse_off = "\x1b" "q";
inline constexpr std::string_view attr_on = "\x1b" "0";
inline constexpr std::string_view attr_off = "\x1b" "1";
inline constexpr std::string_view highlight_on = "\x1b" "(";
inline constexpr std::string_view highlight_off = "\x1b" ")";
inline constexpr std::string_view cursor_off = "\x1b" "x5";
inline constexpr std::string_view cursor_on = "\x1b" "y5";
inline constexpr std::string_view startup_mode_1 = "\x1b" "i1";
inline constexpr std::string_view startup_mode_2 = "\x1b" "i2";
inline constexpr std::string_view party_list_prefix = "\x1b" "+";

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
