// Player and party selection.
#include "game/player_selection.hpp"

#include <array>
#include <string>

#include "seam/control_texts.hpp"
#include "state/digit_draws.hpp"

namespace torvanex {

namespace {

using PartyList = std::array<std::string, 4>;

// The four orders in which the list can be shown; the order decides which rival is which.
const std::array<PartyList, 4> party_orders = {{
    {" CONSERVATIVE ", " LABOUR ", " LIBERAL ", " SOCIAL DEMOCRAT "},
    {" LABOUR ", " CONSERVATIVE ", " SOCIAL DEMOCRAT ", " LIBERAL "},
    {" LIBERAL ", " SOCIAL DEMOCRAT ", " LABOUR ", " CONSERVATIVE "},
    {" SOCIAL DEMOCRAT ", " LIBERAL ", " CONSERVATIVE ", " LABOUR "},
}};

// The name prompt; a name of one blank is asked for again.
void read_player_name(Console& con, GameState& s) {
  for (const char* row :
       {"                        ", " PLEASE ENTER YOUR NAME ", "                        "}) {
    con.tab(30);
    con.reverse(row);
    con.new_line();
  }
  con.new_line();
  con.new_line();
  do {
    s.player_name = con.read_text(" ", false);  // the saved game separates its texts by commas
  } while (s.player_name == " ");
}

// The party question between two bars of reverse video.
void write_party_question(Console& con) {
  con.row8();
  con.tab(26);
  con.reverse(std::string(40, ' '));
  con.new_line();
  con.tab(23);
  con.reverse(" WHICH PARTY DO YOU WISH TO REPRESENT ? ");
  con.new_line();
  con.tab(23);
  con.reverse(std::string(40, ' '));
  con.new_line();
}

// Each of 1 to 4 equally likely: a draw that gives 0 is drawn again.
int draw_party_order(DrawSource& rng) {
  return static_cast<int>(draw_whole_in_range(5.0f, 1.0f, 4.0f, rng));
}

// After each cursor_down the next tab lies behind the print position, so every entry after the
// first starts a new line: rows 12, 14, 16 and 18, all at column 31.
void write_party_list(Console& con, const PartyList& parties) {
  con.text(ctl::party_list_prefix);
  con.move_cursor(12, 0);
  con.tab(36);
  con.text("1. " + parties[0]);
  for (int i = 1; i < 4; ++i) {
    con.text(ctl::cursor_down);
    con.tab(32);
    con.text(std::to_string(i + 1) + ". " + parties[static_cast<size_t>(i)]);
  }
  con.new_line();
  con.new_line();
  con.text("Press appropriate number (1-4)");
  con.new_line();
}

// The chosen party becomes the player's, the other three the rivals in the list's order.
void choose_party(GameState& s, const PartyList& parties, int chosen) {
  std::array<std::string*, 3> rivals = {&s.rival_party_1, &s.rival_party_2, &s.rival_party_3};
  s.own_party = parties[static_cast<size_t>(chosen)];
  size_t next_rival = 0;
  for (size_t i = 0; i < parties.size(); ++i)
    if (static_cast<int>(i) != chosen) *rivals[next_rival++] = parties[i];
}

// Asks whether the chosen party is right: true for Y, false for N.
bool confirm_party(Console& con, const GameState& s) {
  con.new_line();
  con.text(ctl::highlight_on);
  con.text("You have chosen the ");
  con.reverse(" " + s.own_party + " ");
  con.text(" Party. Is this correct? Y/N ");
  con.text(ctl::highlight_off);
  con.new_line();
  const std::string key = con.wait_for_key("YyNn");
  return key == "Y" || key == "y";
}

}  // namespace

void select_player_and_party(Console& con, GameState& s, DrawSource& rng) {
  read_player_name(con, s);
  con.clear();
  write_party_question(con);
  const PartyList& parties = party_orders[static_cast<size_t>(draw_party_order(rng) - 1)];
  con.new_line();
  do {
    write_party_list(con, parties);
    choose_party(s, parties, con.wait_for_key("1234")[0] - '1');
  } while (!confirm_party(con, s));
}

}  // namespace torvanex
