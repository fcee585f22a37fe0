// Typed lines corrected again and again, in a whole game: the echo's backspaces take the print
// position back with the cursor, so the line the player sees is the line the game holds, on the
// row where it was begun, however many corrections it took.
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_game.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::play_until_keys_run_out;

const std::string wipe = "\b \b";

std::string times(int n, const std::string& text) {
  std::string all;
  for (int i = 0; i < n; ++i) all += text;
  return all;
}

struct CorrectedLine {
  const char* name;
  std::string keys;   // from the start of the game; they run out with the line still open
  std::string echo;   // the bytes the game ends with: the line's whole echo
  std::string shown;  // what the line's row then shows from its first column
};

void PrintTo(const CorrectedLine& c, std::ostream* os) { *os << c.name; }

class CorrectedLines : public testing::TestWithParam<CorrectedLine> {};

TEST_P(CorrectedLines, StayOnTheirRowWithTheCursorAfterThem) {
  TestTerminal t(GetParam().keys);
  play_until_keys_run_out(t);
  const std::string& bytes = t.bytes();
  ASSERT_GE(bytes.size(), GetParam().echo.size());
  EXPECT_EQ(bytes.substr(bytes.size() - GetParam().echo.size()), GetParam().echo);
  const ScreenModel& screen = t.screen();
  const int row = screen.cursor_row();
  const std::string& shown = GetParam().shown;
  EXPECT_EQ(screen.text(row, 0, int(shown.size())), shown);
  EXPECT_EQ(screen.cursor_column(), int(shown.size()));
  EXPECT_EQ(screen.text(row, int(shown.size())), std::string(80 - shown.size(), ' '));
  if (row + 1 < 24) EXPECT_EQ(screen.text(row + 1), std::string(80, ' '));
}

const std::string seventy(70, 'b');
// The name is typed at column 1, after the prompt's blank.
INSTANTIATE_TEST_SUITE_P(
    TypedLines, CorrectedLines,
    testing::Values(
        CorrectedLine{"a_name_corrected_a_hundred_times", "  " + times(100, "a\b") + "Ann",
                      " " + times(100, "a" + wipe) + "Ann", " Ann"},
        CorrectedLine{"a_seventy_letter_name_corrected_sixty_times",
                      "  " + seventy + times(60, "\bc"), " " + seventy + times(60, wipe + "c"),
                      " " + std::string(69, 'b') + "c"},
        CorrectedLine{"backspaces_on_an_empty_name", "  " + times(90, "\b") + "Bo", " Bo", " Bo"}),
    [](const auto& info) { return std::string(info.param.name); });

// An income tax refused twenty times before 35 is taken: each refused line is wiped on its row,
// and the rate then stands on the tax screen.
TEST(CorrectedNumbers, ARateRefusedTwentyTimesIsTakenOnItsRow) {
  const std::string refused = "abc\r";
  TestTerminal t(testing_support::new_game_keys + "  1" + times(20, refused) + "35");
  play_until_keys_run_out(t);
  const std::string echo = "? " + times(20, "abc" + times(3, wipe)) + "35";
  const std::string& bytes = t.bytes();
  ASSERT_GE(bytes.size(), echo.size());
  EXPECT_EQ(bytes.substr(bytes.size() - echo.size()), echo);
  const ScreenModel& screen = t.screen();
  const int column = screen.cursor_column();
  ASSERT_GE(column, 4);
  EXPECT_EQ(screen.text(screen.cursor_row(), column - 4), "? 35" + std::string(80 - column, ' '));

  TestTerminal taken(testing_support::new_game_keys + "  1" + times(20, refused) + "35\r");
  play_until_keys_run_out(taken);
  EXPECT_NE(taken.bytes().find(echo + "\r\n"), std::string::npos);
  bool shown = false;
  for (int row = 0; row < 24; ++row)
    shown = shown || taken.screen().text(row).find("1. Income tax..................... 35.0 %") !=
                         std::string::npos;
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace torvanex
