// Keys the terminal database does not name, pressed on a real (pseudo) terminal: each escape
// sequence is dropped whole, so no byte of it answers the question on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/tmux_session.hpp"

namespace {

using namespace torvanex::e2e;

// Escape sequences whose bytes hold a "2" or a "1": Ctrl-Insert in some terminals, F5 with
// modifiers, F1 with Shift and Alt-2, as the bytes the terminal sends.
const char* const stray_keys[] = {"1b 5b 32 5e", "1b 5b 31 35 3b 38 7e", "1b 4f 32 50", "1b 32"};

void press_stray_keys(const Tmux& tmux) {
  for (const char* bytes : stray_keys) tmux.tmux("send-keys -t 0 -H " + std::string(bytes));
}

// A saved game in the last year of its second term, popular enough that seed 4 wins the
// election held at once (law and order has broken down) and comes to the end-of-term menu.
void write_winning_save(const std::string& folder) {
  std::ofstream(folder + "/GAME.TVX", std::ios::binary)
      << " LABOUR , CONSERVATIVE , LIBERAL , SOCIAL DEMOCRAT ,Ann\r\n"
         " .3  .5  .6  4  .8  2  6.5  34  28  0  1 \r\n"
         " 2  0  .1  0  1.35  0  0  2 \r\n"
         " 0  0  100  0  132000  3 \r\n"
         " 0  0  55  10  12  1000 \r\n"
         " 102  8350  4500  4000  144  25 \r\n"
         " .5  3  .7  83000  0 \r\n"
         " 128000  70  0  100  68.5  .2  0  0  0  0  0  5 \r\n"
         " 0  0  0  0 \r\n"
         " 0  0  0 \r\n"
         " .15  10 \r\n";
}

// At the end-of-term menu "2" retires and ends the game unsaved: a stray key must not.
TEST(TtyStrayKeys, AreNotTakenAsAnswersAtTheEndOfTermMenu) {
  Tmux tmux("sh");
  write_winning_save(tmux.folder());
  tmux.type("exec " + shell_quoted(game) + " --seed 4");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  ASSERT_TRUE(tmux.answer("Y", "The following files are available:-"));
  ASSERT_TRUE(tmux.answer("GAME\r", "COUNTRY PROFILE"));
  ASSERT_TRUE(tmux.answer(" ", "SHOPPING BASKET PRICES"));
  tmux.type(" ");
  ASSERT_TRUE(tmux.shows("Total seats declared.....650", milliseconds(20000)));
  ASSERT_TRUE(tmux.answer(" ", "Please press 1 - 3"));
  press_stray_keys(tmux);
  // Had any byte been "2", the game would be over and "1" would reach no one.
  ASSERT_TRUE(tmux.answer("1", "COUNTRY PROFILE"));
  EXPECT_TRUE(tmux.shows("Term  3"));
}

// At the party question each digit chooses a party: the stray keys choose none, and the party
// of the key pressed after them is the one asked about.
TEST(TtyStrayKeys, AreNotTakenAsAnswersAtThePartyQuestion) {
  Tmux tmux(game_command());
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  ASSERT_TRUE(tmux.answer(" ", "If you need instructions type"));
  ASSERT_TRUE(tmux.answer(" ", "PLEASE ENTER YOUR NAME"));
  ASSERT_TRUE(tmux.answer("Ann\r", "Press appropriate number (1-4)"));
  ASSERT_TRUE(tmux.shows("4.  LIBERAL"));  // the order that seed 2 draws; "2" is CONSERVATIVE
  press_stray_keys(tmux);
  tmux.type("4");
  EXPECT_TRUE(tmux.shows("You have chosen the   LIBERAL   Party. Is this correct? Y/N"))
      << tmux.screen();
}

}  // namespace
