// Keys the terminal database does not name, pressed on a real (pseudo) terminal: each escape
// sequence is dropped whole, so no byte of it answers the question on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/tmux_session.hpp"

namespace {

using namespace torvanex::e2e;

// Escape sequences whose bytes hold a "2" or a "1": Ctrl-Insert in some terminals, F5 with
// modifiers, F1 with Shift, Alt-2 and a click with Ctrl of a mouse left switched on, as the bytes
// the terminal sends.
const char* const stray_keys[] = {"1b 5b 32 5e", "1b 5b 31 35 3b 38 7e", "1b 4f 32 50", "1b 32",
                                  "1b 5b 4d 32 32 32"};

void press_stray_keys(const Tmux& tmux) {
  for (const char* bytes : stray_keys) tmux.tmux("send-keys -t 0 -H " + std::string(bytes));
}

// At the end-of-term menu "2" retires and ends the game unsaved: a stray key must not.
TEST(TtyStrayKeys, AreNotTakenAsAnswersAtTheEndOfTermMenu) {
  Tmux tmux("sh");
  ASSERT_NO_FATAL_FAILURE(
      come_to_the_end_of_term_menu(tmux, "exec " + shell_quoted(game) + winning_seed));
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
