// The H19 screen model: bytes in, the rows, cells and cursor a player would see out.
#include "frontends/screen_model.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shared_screens/screen_elements.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/game_state.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

// The cursor address of a row and a column, as the game sends it.
std::string at(int row, int column) {
  // Both numbers are sent with 32 added, so row 7 and column 9 go out as 39 and 41. Column 100
  // becomes 132, which no longer fits a signed char: a model that read that byte as negative would
  // stop at column 0, not at the 79 the edge case expects.
  return std::string{'\033', 'Y', static_cast<char>(32 + row), static_cast<char>(32 + column)};
}

// Starts from a fresh model, so no attribute, cursor place or half-read sequence carries over from
// one case to the next.
ScreenModel render(const std::string& bytes) {
  ScreenModel m;
  m.feed(bytes);
  return m;
}

// The same stream fed one byte per call, so that every escape sequence is split.
ScreenModel render_byte_by_byte(const std::string& bytes) {
  ScreenModel m;
  // The view points at the loop variable, which is gone after the call, so the model has to keep
  // what it has read of a sequence in its own state.
  for (char c : bytes) m.feed(std::string_view(&c, 1));
  return m;
}

// One stream and the screen it must leave. The name also becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct StreamCase {
  const char* name;
  std::string bytes;
  std::map<int, std::string> rows;  // trimmed rows; every other row must be blank
  int cursor_row;
  int cursor_column;
};

// GoogleTest finds this by the argument's namespace and prints the name instead of a dump of the
// object's bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

// Exactly one row wide: the last x lands in column 79 and leaves the wrap pending. It must stand
// above the cases, which copy it while the file's constants are initialised in order.
const std::string eighty_x(80, 'x');

// clang-format off
const StreamCase stream_cases[] = {
  {"CursorAddressIsThirtyTwoPlusRowAndColumn", at(19, 18) + "X",
   {{19, std::string(18, ' ') + "X"}}, 19, 19},
  {"CursorAddressBelowTheOriginStopsAtRowAndColumnZero", at(30, 100) + std::string{'\033', 'Y', 5, 5},
   {}, 0, 0},
  {"CursorAddressBeyondTheEdgeLandsOnTheLastCell", at(30, 100),
   {}, 23, 79},
  {"ClearBlanksTheScreenAndHomesTheCursor", "abc\r\nxyz\033E",
   {}, 0, 0},
  {"WritingAfterClearStartsAtTheTopLeft", "abc\r\nxyz\033E\r\nQ",
   {{1, "Q"}}, 1, 1},
  {"UpOnRowZeroStaysOnRowZero", "ab\033Ac",
   {{0, "abc"}}, 0, 3},
  {"UpThenNewLineOnRowZeroGoesToTheStartOfRowOne", "ab\033A\r\n",
   {{0, "ab"}}, 1, 0},
  {"UpKeepsTheColumn", "\r\n\r\nab\033Ac",
   {{1, "  c"}, {2, "ab"}}, 1, 3},
  {"DownKeepsTheColumn", "a\033Bb",
   {{0, "a"}, {1, " b"}}, 1, 2},
  {"DownOnTheLastRowDoesNotScroll", at(22, 0) + "top" + at(23, 0) + "a\033Bb",
   {{22, "top"}, {23, "ab"}}, 23, 2},
  {"LastColumnLeavesAPendingWrap", eighty_x,
   {{0, eighty_x}}, 0, 79},
  {"PendingWrapGoesToTheNextRowOnTheNextCharacter", eighty_x + "y",
   {{0, eighty_x}, {1, "y"}}, 1, 1},
  {"NewLineAfterAFullRowDoesNotLeaveABlankRow", eighty_x + "\r\nz",
   {{0, eighty_x}, {1, "z"}}, 1, 1},
  {"BackspaceCancelsThePendingWrap", eighty_x + "\bYZ",
   {{0, std::string(78, 'x') + "YZ"}}, 0, 79},
  {"CursorAddressCancelsThePendingWrap", eighty_x + at(5, 5) + "q",
   {{0, eighty_x}, {5, "     q"}}, 5, 6},
  {"PendingWrapOnTheLastRowScrolls", at(23, 0) + eighty_x + "y",
   {{22, eighty_x}, {23, "y"}}, 23, 1},
  {"LineFeedOnTheLastRowScrollsUp", "top" + at(23, 0) + "bottom\n",
   {{22, "bottom"}}, 23, 6},
  {"CarriageReturnGoesToColumnZero", "abc\rX",
   {{0, "Xbc"}}, 0, 1},
  {"BackspaceGoesOneColumnLeft", "abc\b\bX",
   {{0, "aXc"}}, 0, 2},
  {"BackspaceStopsAtColumnZero", "\b\bX",
   {{0, "X"}}, 0, 1},
  {"OtherControlCodesShowNothing", "a\x01\x0c\x09\x1a" "b",
   {{0, "ab"}}, 0, 2},
  {"SequencesWithNothingVisibleShowNothing", "a\033i1b\033i2c\033+d\033x6e\033y1f",
   {{0, "abcdef"}}, 0, 6},
  {"UnknownSequencesSwallowTheirLetter", "a\033Zb\033\033c\033Hd",
   {{0, "abcd"}}, 0, 4},
  {"HighBytesAndThePoundSignAreKeptAsSent", "\xdb\xcd\xfe#",
   {{0, "\xdb\xcd\xfe#"}}, 0, 4},
};
// clang-format on

class ScreenModelStream : public testing::TestWithParam<StreamCase> {};

// Goes through all the rows, not just those in the map, so text that lands on a wrong row fails
// too. Leading spaces count in the comparison; trailing blanks are trimmed away.
void expect_screen(const ScreenModel& m, const StreamCase& c) {
  for (int row = 0; row < ScreenModel::rows; ++row) {
    const auto expected = c.rows.find(row);
    EXPECT_EQ(m.trimmed(row), expected == c.rows.end() ? "" : expected->second) << "row " << row;
  }
  EXPECT_EQ(m.cursor_row(), c.cursor_row);
  // A pending wrap still reports column 79: eighty characters from column 0 leave the cursor
  // there, not at 80 or on the next row.
  EXPECT_EQ(m.cursor_column(), c.cursor_column);
}

TEST_P(ScreenModelStream, ShowsTheRowsAndCursor) {
  expect_screen(render(GetParam().bytes), GetParam());
}

// Holds the same cases to the same screens, so a result may not depend on how the stream is cut
// into calls.
TEST_P(ScreenModelStream, ShowsTheSameWhenFedOneByteAtATime) {
  expect_screen(render_byte_by_byte(GetParam().bytes), GetParam());
}

// A case added to the array runs in both tests above with no further change here.
INSTANTIATE_TEST_SUITE_P(Bytes, ScreenModelStream, testing::ValuesIn(stream_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenModel, CellsKeepTheAttributesTheyWereWrittenWith) {
  // An octal escape takes three digits at most, so "\0330" is an escape followed by the character
  // 0. The letters go through reverse alone, the second flag alone, the third alone, none, then
  // all three.
  const ScreenModel m = render("\033pR\033q\0330E\0331\033(H\033)N\033p\0330\033(A");
  EXPECT_EQ(m.cell(0, 0), (Cell{'R', true, false, false}));
  EXPECT_EQ(m.cell(0, 1), (Cell{'E', false, true, false}));
  EXPECT_EQ(m.cell(0, 2), (Cell{'H', false, false, true}));
  EXPECT_EQ(m.cell(0, 3), (Cell{'N', false, false, false}));
  EXPECT_EQ(m.cell(0, 4), (Cell{'A', true, true, true}));
  EXPECT_EQ(m.cell(0, 5), Cell{});
}

TEST(ScreenModel, ClearAndScrollLeavePlainBlanksButKeepTheAttributesSwitchedOn) {
  // The line feed on row 23 scrolls LAST up to row 22 with its reverse video. The new bottom row
  // is plain although reverse is still on, which the Y written after the clear then shows.
  ScreenModel m = render("\033pREVERSE" + at(23, 0) + "LAST" + at(23, 0) + "\n");
  EXPECT_EQ(m.trimmed(22), "LAST");
  EXPECT_TRUE(m.reverse(22, 0));
  EXPECT_EQ(m.cell(23, 0), Cell{});
  m.feed("\033E");
  EXPECT_EQ(m.cell(22, 0), Cell{});
  m.feed("Y");
  EXPECT_EQ(m.cell(0, 0), (Cell{'Y', true, false, false}));
}

TEST(ScreenModel, EscapeSequencesSplitAnywhereStillWork) {
  const std::string stream = "ab" + at(7, 9) + "\033pZ\033q\033x5";
  // Both ends are included, so one of the two feeds may be empty. A cut between "x" and "5" that
  // lost the sequence would print the 5 after the Z and leave the cursor visible.
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    ScreenModel m;
    m.feed(std::string_view(stream).substr(0, split));
    m.feed(std::string_view(stream).substr(split));
    EXPECT_EQ(m.trimmed(7), "         Z") << "split at " << split;
    EXPECT_TRUE(m.reverse(7, 9)) << "split at " << split;
    EXPECT_FALSE(m.cursor_visible()) << "split at " << split;
    EXPECT_EQ(m.cursor_column(), 10) << "split at " << split;
  }
}

TEST(ScreenModel, CountsBells) {
  ScreenModel m;
  EXPECT_EQ(m.bells(), 0);
  // Two bells here and one in the next call make 3: the count runs on across feeds, and a bell
  // takes up no cell.
  m.feed("a\ab\a");
  m.feed("\a");
  EXPECT_EQ(m.bells(), 3);
  EXPECT_EQ(m.trimmed(0), "ab");
}

TEST(ScreenModel, CursorOffAndOnSwitchItsVisibility) {
  ScreenModel m;
  EXPECT_TRUE(m.cursor_visible());
  m.feed("\033x5");
  EXPECT_FALSE(m.cursor_visible());
  // Sent while the cursor is hidden, so a "y" obeyed without regard to its digit would bring it
  // back and fail the next check.
  m.feed("\033x6\033y1");  // other modes leave the cursor alone
  EXPECT_FALSE(m.cursor_visible());
  m.feed("\033y5");
  EXPECT_TRUE(m.cursor_visible());
}

TEST(ScreenModel, TextGivesRawCellBytesAndStopsAtTheRowEnd) {
  const ScreenModel m = render("  a b  " + at(0, 78) + "yz");
  EXPECT_EQ(m.text(0, 2, 3), "a b");
  // Ten cells are asked for from column 78, but only 78 and 79 exist, so two come back.
  EXPECT_EQ(m.text(0, 78, 10), "yz");
  EXPECT_EQ(m.text(0).size(), 80u);
  EXPECT_EQ(m.trimmed(1), "");
}

// A painter skips a screen whose generation has not moved, so every visible change must move
// it and a stream that changes nothing visible must not.
TEST(ScreenModel, GenerationMovesOnlyWithVisibleChanges) {
  ScreenModel m;
  // The model is shared by all the checks below, so each starts from the screen the one before
  // left; their order matters.
  auto unchanged_by = [&m](const std::string& bytes) {
    const auto before = m.generation();
    m.feed(bytes);
    return m.generation() == before;
  };
  EXPECT_TRUE(unchanged_by("\033p\033q\0330\0331\033i1\033+\a"));
  EXPECT_FALSE(unchanged_by("a"));
  // No cell changes here: moving the cursor from column 1 back to 0 counts as visible by itself.
  EXPECT_FALSE(unchanged_by("\r"));
  EXPECT_FALSE(unchanged_by("\033pa"));  // same letter, now in reverse video
  EXPECT_FALSE(unchanged_by("\033E"));
  EXPECT_TRUE(unchanged_by("\033E"));  // already clear with the cursor home
  EXPECT_FALSE(unchanged_by("\033x5"));
  EXPECT_TRUE(unchanged_by("\033x5"));
  EXPECT_FALSE(unchanged_by("\033y5"));
  EXPECT_FALSE(unchanged_by(at(23, 0) + "\n"));
}

TEST(ScreenModelGameScreens, StatusPanelTitleIsCentredInReverseOverTheBox) {
  TestTerminal t;
  GameState s;
  s.player_name = "Chancellor";
  s.own_party = " LABOUR ";
  // Hidden first, so that the last check proves the panel switches the cursor back on.
  t.out().cursor_off();
  show_status_panel(t.out(), s);
  const ScreenModel& m = t.screen();
  EXPECT_EQ(m.trimmed(0), "");
  EXPECT_EQ(m.trimmed(1), std::string(18, ' ') + " Right Honourable Chancellor MP ( LABOUR )");
  for (int column = 0; column < ScreenModel::columns; ++column) {
    // The title's 42 characters fill columns 18 to 59. Column 60 is a reversed blank that trimming
    // drops, so this loop is what checks it.
    EXPECT_EQ(m.reverse(1, column), column >= 18 && column <= 60) << "column " << column;
  }
  // Corner, 76 bars and corner make 78 columns, which puts the right side at column 77; the two
  // spaces complete the row of 80.
  EXPECT_EQ(m.text(2), "\xc9" + std::string(76, '\xcd') + "\xbb  ");
  EXPECT_EQ(m.text(3, 6, 5), "Term ");
  EXPECT_EQ(m.text(4, 6, 13), "Unemployment ");
  EXPECT_EQ(m.text(5, 49, 20), "Exchange Rate ($/#) ");
  EXPECT_EQ(m.text(6, 49, 20), "Accumulated Balance ");
  for (int row = 3; row <= 6; ++row) {
    EXPECT_EQ(m.text(row, 0, 1), "\xba") << "row " << row;
    EXPECT_EQ(m.text(row, 77, 1), "\xba") << "row " << row;
  }
  EXPECT_EQ(m.text(7), "\xc8" + std::string(76, '\xcd') + "\xbc  ");
  EXPECT_EQ(m.cursor_row(), 8);
  EXPECT_EQ(m.cursor_column(), 0);
  EXPECT_TRUE(m.cursor_visible());
}

TEST(ScreenModelGameScreens, NewsBannerAfterAClearSweepsRowTwoAndRings) {
  TestTerminal t;
  // Puts the cursor at the top left, the starting point for the rows checked below.
  t.out().clear();
  show_news_banner(t.out());
  const ScreenModel& m = t.screen();
  EXPECT_EQ(m.trimmed(1), "");
  EXPECT_EQ(m.text(2, 0, 65), std::string(65, ' '));
  EXPECT_EQ(m.text(2, 65, 10), "** NEWS **");
  for (int column = 0; column < ScreenModel::columns; ++column) {
    // The 65 blanks before the title are in reverse as well: 65 and the title's 10 characters make
    // 75, columns 0 to 74.
    EXPECT_EQ(m.reverse(2, column), column <= 74) << "column " << column;
  }
  EXPECT_EQ(m.trimmed(3), "");
  EXPECT_EQ(m.cursor_row(), 3);
  EXPECT_EQ(m.cursor_column(), 0);
  EXPECT_EQ(m.bells(), 1);
}

}  // namespace
}  // namespace torvanex
