// The status panel as the player sees it: the centred title and the box of figures.
#include "shared_screens/status_panel.hpp"

#include <gtest/gtest.h>

#include "state/faults.hpp"
#include "support/game_states.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

class StatusPanel : public testing::Test {
 protected:
  StatusPanel() { t.out().set_width(Output::wide_width); }
  const ScreenModel& show() {
    show_status_panel(t.out(), s);
    return t.screen();
  }
  GameState s = testing_support::new_game_state(1);
  TestTerminal t;
};

TEST_F(StatusPanel, CentresTheTitleOverTheBox) {
  const ScreenModel& screen = show();
  EXPECT_EQ(screen.text(1, 18, 43), " Right Honourable Chancellor MP ( LABOUR ) ");
  EXPECT_FALSE(screen.reverse(1, 17));
  EXPECT_TRUE(screen.reverse(1, 18));
  EXPECT_TRUE(screen.reverse(1, 60));
  EXPECT_FALSE(screen.reverse(1, 61));
}

TEST_F(StatusPanel, EmptyNameRoundsTheHalfColumnUp) {
  s.player_name = "";
  const ScreenModel& screen = show();
  EXPECT_EQ(screen.text(1, 23, 33), " Right Honourable  MP ( LABOUR ) ");
  EXPECT_TRUE(screen.reverse(1, 23));
  EXPECT_FALSE(screen.reverse(1, 22));
}

TEST_F(StatusPanel, WritesTheEightFiguresInTheirBox) {
  s.unemployment = 0.6f;
  s.popularity = 35.7f;
  s.accumulated_balance = -1234.5f;
  const ScreenModel& screen = show();
  EXPECT_EQ(screen.trimmed(2), "\xC9" + std::string(76, '\xCD') + "\xBB");
  EXPECT_EQ(screen.text(3),
            "\xBA     Term  1                    Social Reforms  0              Year  1"
            "      \xBA  ");
  EXPECT_EQ(screen.trimmed(4),
            "\xBA     Unemployment  .6  million(s)               Inflation  10  %"
            "            \xBA");
  EXPECT_EQ(screen.trimmed(5),
            "\xBA     Retail Price Index  100                    Exchange Rate ($/#)"
            "  1.35   \xBA");
  EXPECT_EQ(screen.trimmed(6),
            "\xBA     Popularity Rating  35                      Accumulated Balance"
            " -1235   \xBA");
  EXPECT_EQ(screen.trimmed(7), "\xC8" + std::string(76, '\xCD') + "\xBC");
  EXPECT_EQ(screen.cursor_row(), 8);
  EXPECT_EQ(screen.cursor_column(), 0);
  EXPECT_TRUE(screen.cursor_visible());
}

// A balance of a million or more pushes the right-hand border of its row onto a row of its own.
TEST_F(StatusPanel, HugeBalanceMovesTheBottomOfTheBoxDown) {
  s.accumulated_balance = 1234567.0f;
  const ScreenModel& screen = show();
  EXPECT_EQ(screen.trimmed(6).substr(49), "Accumulated Balance  1234567");
  EXPECT_EQ(screen.trimmed(7), std::string(77, ' ') + "\xBA");
  EXPECT_EQ(screen.trimmed(8), "\xC8" + std::string(76, '\xCD') + "\xBC");
  EXPECT_EQ(screen.cursor_row(), 9);
}

// An inflation too large to show as a percentage: clamped before the saved-game error handling
// is in force, the overflow fault once it is.
TEST_F(StatusPanel, AnInflationThatOverflowsAsAPercentageIsAFaultOnceHandlingIsInForce) {
  s.inflation = 3e37f;
  EXPECT_NE(show().text(4).find("Inflation  3.402823E+38  %"), std::string::npos);
  s.fault_policy = FaultPolicy::raise;
  EXPECT_THROW(show_status_panel(t.out(), s), GameFault);
}

}  // namespace
}  // namespace torvanex
