// The notice that stands in for the game while the window is too small, and the terminal
// texts written when the program must give the screen back in a hurry.
#include "frontends/tty_notice.hpp"

#include <gtest/gtest.h>

#include "frontends/tty_restore.hpp"

namespace torvanex {
namespace {

TEST(SmallWindowNotice, OnlyAWindowOfAtLeast80By24HoldsTheGame) {
  EXPECT_TRUE(window_fits_game(80, 24));
  EXPECT_TRUE(window_fits_game(200, 60));
  EXPECT_FALSE(window_fits_game(79, 24));
  EXPECT_FALSE(window_fits_game(80, 23));
  EXPECT_FALSE(window_fits_game(60, 20));
}

TEST(SmallWindowNotice, SaysTheSizeNeededAndTheSizeNowCentredInTheWindow) {
  const std::vector<NoticeLine> notice = small_window_notice(60, 20);
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(notice[0].text, "Please make the window at least 80 x 24 (now 60 x 20)");
  EXPECT_EQ(notice[0].row, 9);
  EXPECT_EQ(notice[0].column, (60 - 53) / 2);
}

TEST(SmallWindowNotice, WrapsItsWordsInANarrowWindowAndKeepsThemAll) {
  for (int width : {8, 20, 30, 52}) {
    SCOPED_TRACE(width);
    const std::vector<NoticeLine> notice = small_window_notice(width, 10);
    std::string joined;
    for (const NoticeLine& line : notice) {
      EXPECT_LE(line.column + static_cast<int>(line.text.size()), width);
      EXPECT_GE(line.column, 0);
      joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_NE(joined.find("(now " + std::to_string(width) + " x 10)"), std::string::npos);
    for (size_t i = 1; i < notice.size(); ++i) EXPECT_EQ(notice[i].row, notice[i - 1].row + 1);
  }
}

TEST(TerminalTexts, DropThePaddingDelaysOfTerminfo) {
  EXPECT_EQ(without_padding("\033[?25h"), "\033[?25h");
  EXPECT_EQ(without_padding("\033[m$<2>"), "\033[m");
  EXPECT_EQ(without_padding("$<5*/>\033[?1049l$<10>x"), "\033[?1049lx");
  EXPECT_EQ(without_padding("cost $5"), "cost $5");  // a dollar without a delay stays
}

}  // namespace
}  // namespace torvanex
