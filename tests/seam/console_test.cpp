// Typed lines and numbers as the player types them: what is echoed, what is refused, and what
// the game gets back.
#include "seam/console.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

const std::string wipe = "\b \b";

TEST(ReadText, EchoesTheLineAndEndsItWithANewLine) {
  TestTerminal t("Ann\r");
  EXPECT_EQ(t.out().read_text(" "), "Ann");
  EXPECT_EQ(t.bytes(), " Ann\r\n");
  EXPECT_EQ(t.out().position(), 0);
}

TEST(ReadText, BackspaceRemovesTheLastCharacterAndNothingOnAnEmptyLine) {
  TestTerminal t(
      "\b\x7f"
      "Ax\bn\x7fn\r");
  EXPECT_EQ(t.out().read_text(""), "An");
  EXPECT_EQ(t.bytes(), "Ax" + wipe + "n" + wipe + "n\r\n");
}

TEST(ReadText, IgnoresKeysOutsideThePrintableRange) {
  TestTerminal t(
      "\x1b"
      "A\x01\x80\xff"
      "B\t\n");
  EXPECT_EQ(t.out().read_text(""), "AB");
}

TEST(ReadText, RefusesCommasWhereTheSavedGameCouldNotKeepThem) {
  TestTerminal with_commas("a,b\r");
  EXPECT_EQ(with_commas.out().read_text(""), "a,b");
  TestTerminal without("a,b\r");
  EXPECT_EQ(without.out().read_text("", false), "ab");
}

TEST(ReadText, KeepsAtMost255Characters) {
  TestTerminal t(std::string(300, 'x') + "\r");
  t.out().set_width(0);
  EXPECT_EQ(t.out().read_text(""), std::string(255, 'x'));
}

// The LF of a CR LF is not a key: the next poll skips it, and only that one LF.
TEST(ReadText, TheLineFeedAfterEnterIsNotAKey) {
  TestTerminal t("a\r\nb\n\n");
  Console& con = t.out();
  EXPECT_EQ(con.read_text(""), "a");
  EXPECT_EQ(con.poll_key(), "b");
  EXPECT_EQ(con.poll_key(), "\n");
  EXPECT_EQ(con.poll_key(), "\n");
}

struct NumberCase {
  const char* typed;
  float value;
};

class ReadNumberAccepts : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberAccepts, GivesTheNearestFloat) {
  TestTerminal t(std::string(GetParam().typed) + "\r");
  EXPECT_EQ(t.out().read_number(), GetParam().value);
  EXPECT_EQ(t.bytes(), std::string("? ") + GetParam().typed + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Forms, ReadNumberAccepts,
                         testing::Values(NumberCase{"30", 30.0f}, NumberCase{"-5", -5.0f},
                                         NumberCase{"+2.5", 2.5f}, NumberCase{".5", 0.5f},
                                         NumberCase{"7.", 7.0f}, NumberCase{"  12  ", 12.0f},
                                         NumberCase{"1e3", 1000.0f}, NumberCase{"2.5E-1", 0.25f},
                                         NumberCase{"0.1", 0.1f}, NumberCase{"1e-50", 0.0f}));

// A line that is not a number is wiped, character by character, and typed again on the row.
TEST(ReadNumber, WipesWhatIsNotANumberAndReadsAgain) {
  for (const std::string typed : {"", "abc", ".", "1.2.3", "1e", "- 5", "1,5", "1e39", "--1"}) {
    TestTerminal t(typed + "\r" + "4\r");
    EXPECT_EQ(t.out().read_number(), 4.0f) << typed;
    std::string wiped;
    for (size_t i = 0; i < typed.size(); ++i) wiped += wipe;
    EXPECT_EQ(t.bytes(), "? " + typed + wiped + "4\r\n") << typed;
  }
}

TEST(ReadNumber, TheLargestFloatIsStillANumber) {
  TestTerminal t("3.4e38\r");
  EXPECT_EQ(t.out().read_number(), 3.4e38f);
}

TEST(WaitForKey, TakesOnlyTheKeysItOffers) {
  TestTerminal t("xY1y");
  EXPECT_EQ(t.out().wait_for_key("yn"), "y");
  EXPECT_EQ(t.polls(), 4);
}

}  // namespace
}  // namespace torvanex
