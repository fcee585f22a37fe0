// A page of fixed text as the player sees it: each piece of a row where the row puts it, and
// nothing waited for.
#include "shared_screens/page_table.hpp"

#include <gtest/gtest.h>

#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using namespace page_table;

// clang-format off
constexpr Row rows[] = {
  {tab(5), text("plain "), emphasis("loud"), text(" end")},
  {},
  {run('-', 3), reverse(" R ")},
  {reverse_on(), text("on"), reverse_off(), text("off")},
};
// clang-format on

TEST(PageTable, WritesEachRowFromTheTopOfAClearedScreen) {
  TestTerminal t;
  t.out().text("left over");
  write_page(t.out(), Page{false, rows});
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(screen.trimmed(1), "    plain loud end");
  EXPECT_FALSE(screen.cell(1, 9).emphasis);
  EXPECT_TRUE(screen.cell(1, 10).emphasis);
  EXPECT_FALSE(screen.cell(1, 14).emphasis);
  EXPECT_EQ(screen.trimmed(2), "");
  EXPECT_EQ(screen.trimmed(3), "--- R");
  EXPECT_TRUE(screen.reverse(3, 4));
  EXPECT_FALSE(screen.reverse(3, 2));
  EXPECT_EQ(screen.text(4, 0, 7), "onoff  ");
  EXPECT_TRUE(screen.reverse(4, 1));
  EXPECT_FALSE(screen.reverse(4, 2));
  EXPECT_EQ(screen.cursor_row(), 5);
  EXPECT_EQ(t.polls(), 0);
}

TEST(PageTable, ANewLineBeforeTheClearGoesOutFirst) {
  TestTerminal t;
  write_page(t.out(), Page{true, rows});
  EXPECT_EQ(t.bytes().substr(0, 6),
            "\r\n\x1b"
            "E\r\n");
}

}  // namespace
}  // namespace torvanex
