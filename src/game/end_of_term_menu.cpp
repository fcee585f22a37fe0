// The end-of-term menu: continue, retire, or save and leave.
#include "game/end_of_term_menu.hpp"

#include "game/transfer.hpp"
#include "state/saved_game.hpp"

namespace torvanex {

namespace {

void write_menu(Console& con) {
  // clang-format off
  con.clear();
  con.row8(); con.tab(30); con.text("Do you wish to:");                         con.new_line();
  con.new_line();
  con.new_line();
  con.tab(10); con.text("1...Continue now");                                    con.new_line();
  con.new_line();
  con.tab(10); con.text("2...Retire");                                          con.new_line();
  con.new_line();
  con.tab(10); con.text("3... Save this game for future use ? ");               con.new_line();
  con.new_line();
  con.new_line();
  con.new_line();
  con.tab(10); con.text("Please press 1 - 3 ");                                 con.new_line();
  // clang-format on
}

[[noreturn]] void leave(Console& con) {
  con.clear();
  con.cursor_on();
  con.new_line();
  throw Transfer{Transfer::hand_over};
}

}  // namespace

void show_end_of_term_menu(Console& con, GameState& s, SaveDirectory& saves) {
  for (;;) {
    write_menu(con);
    const std::string key = con.wait_for_key("123");
    if (key == "1") return;
    if (key == "2") leave(con);
    // Saving always ends the program; a refused name or a failed write offers the menu again.
    s.file_name = con.read_text("Please enter a file name (maximum of 8 characters).");
    if (save_game(con, s, saves)) leave(con);
  }
}

}  // namespace torvanex
