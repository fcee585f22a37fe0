// Whole terms played from a key script: the order of the year and the end-of-term menu.
#include <gtest/gtest.h>

#include <string>

#include "game/driver.hpp"
#include "support/game_options.hpp"
#include "support/scripted_game.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

// A new game of seed 1 played to the end of its first term: four Budget Days spending on the
// reforms, then the election won, which ends at the end-of-term menu.
using testing_support::one_term_keys;

ProgramExit play(TestTerminal& t) { return run_game(t.out(), testing_support::game_options()); }

// Unemployment, inflation, popularity and balance: what only the model changes.
std::string model_figures(const ScreenModel& screen) { return screen.text(4) + screen.text(6); }

TEST(YearCycle, FifthYearEndsAtTheEndOfTermMenu) {
  TestTerminal t(one_term_keys);
  EXPECT_THROW(play(t), Stop);
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(screen.trimmed(8), std::string(26, ' ') + "Do you wish to:");
  EXPECT_EQ(screen.trimmed(11), std::string(9, ' ') + "1...Continue now");
  EXPECT_EQ(screen.trimmed(13), std::string(9, ' ') + "2...Retire");
  EXPECT_EQ(screen.trimmed(15), std::string(9, ' ') + "3... Save this game for future use ?");
  EXPECT_EQ(screen.trimmed(19), std::string(9, ' ') + "Please press 1 - 3");
}

// The first year of a new term shows the figures of year 5 again: the model does not run.
TEST(YearCycle, ContinuingStartsTheNextTermWithoutAModelRun) {
  TestTerminal fifth_year(one_term_keys.substr(0, one_term_keys.size() - 1));
  EXPECT_THROW(play(fifth_year), Stop);
  TestTerminal next_term(one_term_keys + "1");
  EXPECT_THROW(play(next_term), Stop);
  EXPECT_EQ(model_figures(next_term.screen()), model_figures(fifth_year.screen()));
  EXPECT_NE(next_term.screen().text(3).find("Term  2"), std::string::npos);
  EXPECT_NE(next_term.screen().text(3).find("Year  1"), std::string::npos);
}

TEST(EndOfTermMenu, RetiringHandsOverToTheMenuProgram) {
  TestTerminal t(one_term_keys + "x92");
  const ProgramExit exit = play(t);
  EXPECT_TRUE(exit.hand_over);
  EXPECT_EQ(exit.status, 0);
  EXPECT_TRUE(t.screen().cursor_visible());
  EXPECT_EQ(t.screen().trimmed(0), "");
}

}  // namespace
}  // namespace torvanex
