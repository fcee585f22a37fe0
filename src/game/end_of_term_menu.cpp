// The end-of-term menu: continue, retire, or save and leave.
#include "game/end_of_term_menu.hpp"

#include "game/saved_game_screens.hpp"

namespace torvanex {

namespace {

// The three choices of a new term: continue, retire, or save and leave.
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

// Retiring and saving both leave the game for ORVALE.
MenuChoice leave(Console& con, MenuChoice chosen) {
  con.clear();
  con.cursor_on();
  con.new_line();
  return chosen;
}

}  // namespace

MenuChoice run_end_of_term_menu(Console& con, GameState& s, SaveDirectory& saves) {
  for (;;) {
    write_menu(con);
    const std::string key = con.wait_for_key("123");
    if (key == "1") return MenuChoice::continued;
    if (key == "2") return leave(con, MenuChoice::retired);
    // Saving always ends the program; a refused name or a failed write offers the menu again.
    s.file_name = con.read_text("Please enter a file name (maximum of 8 characters).");
    if (save_game(con, s, saves)) return leave(con, MenuChoice::saved);
  }
}

}  // namespace torvanex
