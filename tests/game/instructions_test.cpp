// The instruction pages as a new player sees them: their bytes, their headings and attributes,
// and the space bar as the only key that turns a page.
#include "game/instructions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/fixture_file.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::read_fixture;

// The keys the reference start-up uses at the pages: a CR on page 3 that must not turn it.
constexpr std::string_view page_keys = "  \r    ";

// The pages' part of the reference start-up: from the line after the offer of instructions
// to the start of the name entry's screen.
std::string reference_pages() {
  const std::string stream = read_fixture("scripted/startup.out");
  const std::string offer = " SPACE BAR \033q\r\n";
  const size_t from = stream.find(offer, stream.find("If you need instructions type"));
  const size_t to = stream.find("\033y5\033E", from);
  if (from == std::string::npos || to == std::string::npos) return "";
  return stream.substr(from + offer.size(), to - from - offer.size());
}

// Shows the pages with `keys` until the pages end or the keys run out.
void show_with_keys(TestTerminal& t, std::string_view keys) {
  t.add_keys(keys);
  t.out().set_width(Output::wide_width);
  try {
    show_instructions_and_wait(t.out());
  } catch (const Stop&) {
  }
}

// The lines of a stream as the screen shows them: control texts removed, split at CR LF.
std::vector<std::string> visible_lines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\033') {
      const char kind = i + 1 < bytes.size() ? bytes[i + 1] : 0;
      i += kind == 'Y' ? 3 : (kind == 'x' || kind == 'y') ? 2 : 1;
    } else if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  return lines;
}

TEST(Instructions, WriteTheSixPagesOfTheReferenceStartUp) {
  const std::string want = reference_pages();
  ASSERT_FALSE(want.empty());
  TestTerminal t(page_keys);
  t.out().set_width(Output::wide_width);
  show_instructions_and_wait(t.out());
  EXPECT_EQ(t.bytes(), want);
}

TEST(Instructions, NoOtherKeyTurnsAPage) {
  TestTerminal t;
  show_with_keys(t, "\r\nHhYyNn0\x1b\b");
  EXPECT_EQ(t.bytes().find("\033E"), t.bytes().rfind("\033E"));  // one page only
  EXPECT_EQ(t.screen().text(2, 27, 10), " TORVANEX ");
  EXPECT_EQ(t.screen().trimmed(22), "Press  SPACE BAR  to continue.");
}

TEST(Instructions, NoRowIsWiderThanTheScreen) {
  TestTerminal t;
  show_with_keys(t, page_keys);
  size_t widest = 0;
  for (const std::string& line : visible_lines(t.bytes())) widest = std::max(widest, line.size());
  EXPECT_LE(widest, 80u);
}

// What a page shows once the space bar has been pressed `spaces` times.
struct PageCase {
  int spaces;
  int row;
  int column;
  const char* heading;
  bool reverse;  // the heading is in reverse video, not emphasised
};

class InstructionPage : public testing::TestWithParam<PageCase> {};

TEST_P(InstructionPage, ShowsItsHeadingFromTheTopOfAClearedScreen) {
  const PageCase& c = GetParam();
  TestTerminal t;
  show_with_keys(t, std::string(c.spaces, ' '));
  const std::string heading = c.heading;
  EXPECT_EQ(t.screen().text(c.row, c.column, static_cast<int>(heading.size())), heading);
  EXPECT_EQ(t.screen().cell(c.row, c.column).reverse, c.reverse);
  EXPECT_EQ(t.screen().cell(c.row, c.column).emphasis, !c.reverse);
  EXPECT_EQ(t.screen().trimmed(0), "");
}

INSTANTIATE_TEST_SUITE_P(EveryPage, InstructionPage,
                         testing::Values(PageCase{0, 2, 27, " TORVANEX ", true},
                                         PageCase{1, 2, 0, "COUNTRY PROFILE", false},
                                         PageCase{2, 3, 0, "BUDGET DAY (TAXES)", false},
                                         PageCase{3, 2, 0, "BUDGET DAY (BENEFITS)", false},
                                         PageCase{4, 7, 0, "END OF YEAR", false},
                                         PageCase{5, 1, 0, "ELECTION NIGHT", false}));

TEST(Instructions, EmphasiseOnlyTheWordPreviousInTheExpenditureLine) {
  TestTerminal t;
  show_with_keys(t, " ");
  EXPECT_EQ(t.screen().trimmed(9), "Expenditure as a total of the previous year.");
  for (int column = 0; column < 44; ++column) {
    EXPECT_EQ(t.screen().cell(9, column).emphasis, column >= 30 && column < 38) << column;
  }
}

TEST(Instructions, ReverseTheFourReformRowsAsOneEvenBlock) {
  TestTerminal t;
  show_with_keys(t, "   ");
  for (int row = 15; row <= 20; ++row) {
    for (int column = 0; column < ScreenModel::columns; ++column) {
      const bool in_block = row >= 16 && row <= 19 && column < 79;
      EXPECT_EQ(t.screen().reverse(row, column), in_block) << row << "," << column;
    }
  }
  EXPECT_TRUE(t.screen().cell(18, 16).emphasis);  // "SOCIAL REFORM" inside the block
  EXPECT_EQ(t.screen().text(18, 16, 13), "SOCIAL REFORM");
}

TEST(Instructions, DrawTheStatusPanelBoxSeventyEightColumnsWide) {
  TestTerminal t;
  show_with_keys(t, "");
  EXPECT_EQ(t.screen().text(13, 0, 1), "\xC9");
  EXPECT_EQ(t.screen().text(13, 1, 76), std::string(76, '\xCD'));
  EXPECT_EQ(t.screen().text(13, 77, 3), "\xBB  ");
  for (int row = 14; row <= 19; ++row) {
    EXPECT_EQ(t.screen().text(row, 0, 1), "\xBA") << row;
    EXPECT_EQ(t.screen().text(row, 77, 1), "\xBA") << row;
  }
  EXPECT_EQ(t.screen().text(20, 0, 1), "\xC8");
  EXPECT_EQ(t.screen().text(20, 77, 1), "\xBC");
}

}  // namespace
}  // namespace torvanex
