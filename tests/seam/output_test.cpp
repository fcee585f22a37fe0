// The output layer's line model: the print position, tabs, control texts and the automatic new
// line at the output width, seen as bytes and as the screen a player would see.
#include "seam/output.hpp"

#include <gtest/gtest.h>

#include <string>

#include "seam/control_texts.hpp"
#include "support/string_sink.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::StringSink;

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

struct TabCase {
  int position;  // where the line stands before the tab
  int n;
  std::string sent;
  int after;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << "tab " << c.n << " at " << c.position; }

class Tab : public testing::TestWithParam<TabCase> {};

TEST_P(Tab, PutsTheNextCharacterAtPositionNMinusOne) {
  StringSink sink;
  Output out(sink);
  out.text(std::string(static_cast<size_t>(GetParam().position), 'x'));
  sink.clear();
  out.tab(GetParam().n);
  EXPECT_EQ(sink.bytes(), GetParam().sent);
  EXPECT_EQ(out.position(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(BeforeAtAndBehind, Tab,
                         testing::Values(TabCase{0, 20, blanks(19), 19}, TabCase{18, 20, " ", 19},
                                         TabCase{19, 20, "", 19},
                                         TabCase{25, 20, "\r\n" + blanks(19), 19},
                                         TabCase{20, 20, "\r\n" + blanks(19), 19},
                                         TabCase{0, 1, "", 0}, TabCase{3, 1, "\r\n", 0},
                                         TabCase{0, 79, blanks(78), 78},
                                         TabCase{79, 79, "\r\n" + blanks(78), 78}));

// A tab below 1 is tab 1: nothing at the start of a line, a new line anywhere else.
INSTANTIATE_TEST_SUITE_P(BelowOne, Tab,
                         testing::Values(TabCase{0, 0, "", 0}, TabCase{5, 0, "\r\n", 0},
                                         TabCase{0, -3, "", 0}, TabCase{5, -3, "\r\n", 0}));

// Every character of a control text after ESC counts toward the print position; ESC, the bell
// and the other codes below 32 do not.
TEST(PrintPosition, CountsTheCharactersOfControlTextsAfterEsc) {
  const struct {
    std::string_view text;
    int advance;
  } cases[] = {{ctl::goto_row8, 3},
               {ctl::reverse_on, 1},
               {ctl::reverse_off, 1},
               {ctl::cursor_off, 2},
               {ctl::cursor_on, 2},
               {ctl::attr_on, 1},
               {ctl::cursor_up, 1},
               {ctl::startup_mode_1, 2},
               {"\x07", 0},
               {"\r", 0},
               {"\xCD", 1}};
  for (const auto& c : cases) {
    StringSink sink;
    Output out(sink);
    out.text("ab");
    out.text(c.text);
    EXPECT_EQ(out.position(), 2 + c.advance) << "after " << testing::PrintToString(c.text);
    EXPECT_EQ(sink.bytes(), "ab" + std::string(c.text));
  }
}

TEST(PrintPosition, TabAfterTheRowEightPositionLandsThreeColumnsShort) {
  TestTerminal t;
  t.out().row8();
  EXPECT_EQ(t.out().position(), 3);
  t.out().tab(30);
  t.out().text("X");
  EXPECT_EQ(t.bytes(), std::string(ctl::goto_row8) + blanks(26) + "X");
  EXPECT_EQ(t.screen().trimmed(8), blanks(26) + "X");
}

TEST(PrintPosition, MoveCursorSendsTheAddressAndCountsThree) {
  TestTerminal t;
  t.out().move_cursor(19, 18);
  EXPECT_EQ(t.bytes(), "\x1bY\x33\x32");  // ESC, "Y", 51, 50
  EXPECT_EQ(t.out().position(), 3);
  EXPECT_EQ(t.screen().cursor_row(), 19);
  EXPECT_EQ(t.screen().cursor_column(), 18);
}

TEST(PrintPosition, ClearAndNewLineStartTheLineAgain) {
  StringSink sink;
  Output out(sink);
  out.text("abc");
  out.clear();
  EXPECT_EQ(sink.bytes(),
            "abc\x1b"
            "E\r\n");
  EXPECT_EQ(out.position(), 0);
  out.text("de");
  out.new_line();
  EXPECT_EQ(out.position(), 0);
}

TEST(PrintPosition, ReverseAndEmphasisCountTheirControlCharacters) {
  StringSink sink;
  Output out(sink);
  out.reverse(" SPACE BAR ");
  out.emphasis("AB");
  EXPECT_EQ(sink.bytes(),
            "\x1bp SPACE BAR \x1bq\x1b"
            "0AB\x1b"
            "1");
  EXPECT_EQ(out.position(), 13 + 4);
}

// A run or a number through the layer moves the print position by its whole length, so the
// next tab still lands in its column; the whole part is the value rounded down.
TEST(PrintPosition, RunsAndNumbersAdvanceByTheirLength) {
  StringSink sink;
  Output out(sink);
  out.text("Term ");
  out.plain(1.0f);
  out.layout(1.35f, "##.##");
  out.whole(-1234.5f);
  out.whole(2.9f);
  out.blanks(0);
  out.run('.', -1);
  out.run('.', 3);
  EXPECT_EQ(sink.bytes(), "Term  1  1.35-1235  2 ...");
  EXPECT_EQ(out.position(), 25);
}

struct WidthCase {
  int width;
  int run;
  int first_row;  // how many of the run stand on the row of the row-8 position
};

class AutomaticNewLine : public testing::TestWithParam<WidthCase> {};

TEST_P(AutomaticNewLine, BreaksBeforeTheCharacterThatWouldStandAtTheWidth) {
  const auto [width, run, first_row] = GetParam();
  StringSink sink;
  Output out(sink, width);
  out.row8();
  out.run(ctl::double_horizontal, run);
  const std::string rule(1, ctl::double_horizontal);
  std::string want(ctl::goto_row8);
  for (int i = 0; i < first_row; ++i) want += rule;
  want += "\r\n";
  for (int i = first_row; i < run; ++i) want += rule;
  EXPECT_EQ(sink.bytes(), want);
  EXPECT_EQ(out.position(), run - first_row);
}

INSTANTIATE_TEST_SUITE_P(TheTwoWidths, AutomaticNewLine,
                         testing::Values(WidthCase{80, 80, 77}, WidthCase{160, 160, 157},
                                         WidthCase{80, 78, 77}));

TEST(AutomaticNewLineOnScreen, TheLastThreeOfTheRuleGoToTheNextRow) {
  TestTerminal t;
  t.out().row8();
  t.out().run(ctl::double_horizontal, 80);
  EXPECT_EQ(t.screen().text(8, 0, 77), std::string(77, ctl::double_horizontal));
  EXPECT_EQ(t.screen().text(8, 77, 3), "   ");
  EXPECT_EQ(t.screen().trimmed(9), std::string(3, ctl::double_horizontal));
}

// At the width, only a character of code 32 or more brings the new line: a bell or an ESC is
// sent as it is, and the line may end exactly at the width without a break.
TEST(AutomaticNewLineEdges, ComesOnlyBeforeAPrintableCharacter) {
  StringSink sink;
  Output out(sink, 80);
  out.run('x', 80);
  EXPECT_EQ(sink.bytes(), std::string(80, 'x'));
  out.text("\x07");
  EXPECT_EQ(sink.bytes(), std::string(80, 'x') + "\x07");
  out.text("y");
  EXPECT_EQ(sink.bytes(), std::string(80, 'x') + "\x07\r\ny");
  EXPECT_EQ(out.position(), 1);
}

TEST(AutomaticNewLineEdges, TheWidthCanChangeMidLine) {
  StringSink sink;
  Output out(sink, Output::narrow_width);
  out.run('x', 70);
  out.set_width(Output::wide_width);
  out.run('x', 90);
  EXPECT_EQ(sink.bytes(), std::string(160, 'x'));
  EXPECT_EQ(out.position(), 160);
  EXPECT_EQ(out.width(), 160);
  out.text("y");
  EXPECT_EQ(sink.bytes(), std::string(160, 'x') + "\r\ny");
}

// A backspace takes the print position back one, never below 0, in a short text and in one that
// reaches the width alike; so BS, blank, BS at the end of a full line brings no new line.
TEST(PrintPosition, BackspaceTakesThePositionBackOneButNeverBelowZero) {
  struct Case {
    int before;
    std::string text;
    int after;
  };
  for (const Case& c :
       {Case{0, "\b\b", 0}, Case{0, "\b\bab", 2}, Case{5, "ab\b", 6}, Case{79, "x\b \b", 79},
        Case{78, "xy\b\bzz", 80}, Case{80, "\b \b\b \b", 78}}) {
    StringSink sink;
    Output out(sink, 80);
    out.run('-', c.before);
    out.text(c.text);
    EXPECT_EQ(out.position(), c.after) << testing::PrintToString(c.text);
    EXPECT_EQ(sink.bytes(), std::string(c.before, '-') + c.text) << c.before;
  }
}

}  // namespace
}  // namespace torvanex
