// The plain form and the number layouts, checked against the game's own examples and the edges
// where the rounding or the choice of notation changes.
#include "seam/number_format.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/number_texts.hpp"

namespace torvanex {
namespace {

using testing_support::number_in_layout;

struct PlainCase {
  float value;
  const char* text;
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.value << " -> \"" << c.text << '"'; }

class PlainNumber : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainNumber, WritesSignDigitsAndOneBlank) {
  EXPECT_EQ(plain_number(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    TheGamesExamples, PlainNumber,
    testing::Values(PlainCase{5.0f, " 5 "}, PlainCase{-2.5f, "-2.5 "}, PlainCase{2.5f, " 2.5 "},
                    PlainCase{0.5f, " .5 "}, PlainCase{1234567.0f, " 1234567 "},
                    PlainCase{0.0000001f, " .0000001 "}, PlainCase{10000000.0f, " 1E+07 "},
                    PlainCase{12345678.0f, " 1.234568E+07 "}, PlainCase{0.00000001f, " 1E-08 "},
                    PlainCase{0.0f, " 0 "}, PlainCase{0.1f, " .1 "}, PlainCase{-0.05f, "-.05 "},
                    PlainCase{100.0f, " 100 "}));

// Seven digit places are the most the ordinary notation may take, counting the zeros that a
// small value needs after the point and those that a large one needs before it.
INSTANTIATE_TEST_SUITE_P(
    OrdinaryOrExponent, PlainNumber,
    testing::Values(PlainCase{0.00000012f, " 1.2E-07 "}, PlainCase{0.0000012f, " .0000012 "},
                    PlainCase{0.1234567f, " .1234567 "}, PlainCase{0.01234567f, " 1.234567E-02 "},
                    PlainCase{12345670.0f, " 1.234567E+07 "}, PlainCase{9999999.0f, " 9999999 "},
                    PlainCase{123456.7f, " 123456.7 "}, PlainCase{12345.67f, " 12345.67 "},
                    PlainCase{-1000000.0f, "-1000000 "}, PlainCase{-12345678.0f, "-1.234568E+07 "},
                    PlainCase{0.9999999f, " .9999999 "}, PlainCase{1.0f / 30.0f, " 3.333334E-02 "},
                    PlainCase{-0.00000001f, "-1E-08 "}));

// The float's own value is rounded, ties to even; a carry may change the notation.
INSTANTIATE_TEST_SUITE_P(SeventhDigit, PlainNumber,
                         testing::Values(PlainCase{1234567.5f, " 1234568 "},
                                         PlainCase{1234568.5f, " 1234568 "},
                                         PlainCase{16777215.0f, " 1.677722E+07 "},
                                         PlainCase{0.1f + 0.2f, " .3 "},
                                         PlainCase{9999999.5f, " 1E+07 "}, PlainCase{-0.0f, " 0 "},
                                         PlainCase{1.1f, " 1.1 "}, PlainCase{0.005f, " .005 "}));

// The extremes of single precision still take the two-digit exponent.
INSTANTIATE_TEST_SUITE_P(
    Extremes, PlainNumber,
    testing::Values(PlainCase{std::numeric_limits<float>::max(), " 3.402823E+38 "},
                    PlainCase{-std::numeric_limits<float>::max(), "-3.402823E+38 "},
                    PlainCase{std::numeric_limits<float>::min(), " 1.175494E-38 "},
                    PlainCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "}));

struct LayoutCase {
  const char* picture;
  float value;
  const char* text;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << '"' << c.picture << "\" " << c.value << " -> \"" << c.text << '"';
}

class NumberInLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(NumberInLayout, FillsTheField) {
  EXPECT_EQ(number_in_layout(GetParam().value, GetParam().picture), GetParam().text);
}

// Every example of the layout table.
INSTANTIATE_TEST_SUITE_P(
    TheGamesExamples, NumberInLayout,
    testing::Values(
        LayoutCase{"##.#", 30.0f, "30.0"}, LayoutCase{"##.#", 5.0f, " 5.0"},
        LayoutCase{"##.#", 0.00001f, " 0.0"}, LayoutCase{"##.#", -5.0f, "-5.0"},
        LayoutCase{"##.#", 150.0f, "%150.0"}, LayoutCase{"##.##", 1.35f, " 1.35"},
        LayoutCase{"##.##", 0.6f, " 0.60"}, LayoutCase{"##.##", 12.5f, "12.50"},
        LayoutCase{"##.##", 100.0f, "%100.00"}, LayoutCase{"###.##", 6.5f, "  6.50"},
        LayoutCase{"###.##", 34.0f, " 34.00"}, LayoutCase{"###.##", 1500.0f, "%1500.00"},
        LayoutCase{"###", 7.0f, "  7"}, LayoutCase{"###", 312.0f, "312"},
        LayoutCase{"###", 12.6f, " 13"}, LayoutCase{"####", 250.0f, " 250"},
        LayoutCase{"####", 1000.0f, "1000"}, LayoutCase{"########", 4500.0f, "    4500"},
        LayoutCase{"########", 132000.0f, "  132000"}, LayoutCase{"########", 100.6f, "     101"},
        LayoutCase{"#######,", 997000.0f, " 997,000"},
        LayoutCase{"#######,", 1000000.0f, "%1,000,000"}, LayoutCase{"##.##", 0.005f, " 0.01"},
        LayoutCase{"##.##", -0.5f, "-0.50"}, LayoutCase{"###", 1000.0f, "%1000"}));

// Halves go away from zero, judged on the 7-digit form: 1.005 and 0.005 are stored a little
// below the half but round up, and a value that rounds to nothing shows no minus sign.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberInLayout,
    testing::Values(
        LayoutCase{"##.##", 1.005f, " 1.01"}, LayoutCase{"##.##", -0.005f, "-0.01"},
        LayoutCase{"##.##", 0.0049999f, " 0.00"}, LayoutCase{"##.##", -0.0049999f, " 0.00"},
        LayoutCase{"##.#", -0.04f, " 0.0"}, LayoutCase{"##.#", -0.05f, "-0.1"},
        LayoutCase{"###", 2.5f, "  3"}, LayoutCase{"###", -2.5f, " -3"},
        LayoutCase{"###", -0.4f, "  0"}, LayoutCase{"###", 0.5f, "  1"},
        LayoutCase{"###", -0.0f, "  0"}, LayoutCase{"##.##", 0.0f, " 0.00"},
        LayoutCase{"##.##", 0.125f, " 0.13"}, LayoutCase{"##.##", 1.0f / 3.0f, " 0.33"},
        LayoutCase{"########", 0.0000001f, "       0"}, LayoutCase{"###.##", 0.0000001f, "  0.00"},
        LayoutCase{"##.##", 9.995f, "10.00"}, LayoutCase{"########", 1234567.5f, " 1234568"}));

// The sign takes a position; a number too wide for the field, possibly only after rounding, is
// written whole after "%", with its sign and its commas.
INSTANTIATE_TEST_SUITE_P(
    WidthAndOverflow, NumberInLayout,
    testing::Values(LayoutCase{"##.#", -9.96f, "%-10.0"}, LayoutCase{"##.#", 99.96f, "%100.0"},
                    LayoutCase{"##.#", 99.94f, "99.9"}, LayoutCase{"##.#", -10.0f, "%-10.0"},
                    LayoutCase{"###", -99.0f, "-99"}, LayoutCase{"###", -100.0f, "%-100"},
                    LayoutCase{"##.##", -0.6f, "-0.60"}, LayoutCase{"###.##", -34.0f, "-34.00"},
                    LayoutCase{"#######,", 999.0f, "     999"},
                    LayoutCase{"#######,", 1000.0f, "   1,000"},
                    LayoutCase{"#######,", 999999.0f, " 999,999"},
                    LayoutCase{"#######,", -999999.0f, "-999,999"},
                    LayoutCase{"#######,", -1000000.0f, "%-1,000,000"},
                    LayoutCase{"#######,", 12345678.0f, "%12,345,680"},
                    LayoutCase{"########", 99999999.0f, "%100000000"},
                    LayoutCase{"########", -9999999.0f, "-9999999"},
                    LayoutCase{"########", -10000000.0f, "%-10000000"},
                    // a field with no room for the 0 before the point leaves it out
                    LayoutCase{"#.##", -0.5f, "-.50"}, LayoutCase{"#.##", 0.5f, "0.50"},
                    LayoutCase{".##", 0.5f, ".50"}));

// Large values are written in full digits, never with an exponent.
TEST(NumberInLayoutExtremes, WritesTheLargestFloatInFullDigits) {
  const std::string zeros(32, '0');
  EXPECT_EQ(number_in_layout(std::numeric_limits<float>::max(), "########"), "%3402823" + zeros);
  EXPECT_EQ(number_in_layout(-std::numeric_limits<float>::max(), "###.##"),
            "%-3402823" + zeros + ".00");
  std::string grouped = "%340";
  for (int group = 0; group < 12; ++group) grouped += ",000";
  EXPECT_EQ(number_in_layout(3.4e38f, "#######,"), grouped);
  EXPECT_EQ(number_in_layout(std::numeric_limits<float>::denorm_min(), "##.##"), " 0.00");
}

// A value that is not a number should never get here; if one does, it is written as the game
// clamps it (the largest float of its sign, a NaN as 0) instead of as letters.
TEST(NumberFormsOfNonFiniteValues, AreWrittenAsTheClampedValue) {
  const float infinity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(plain_number(infinity), " 3.402823E+38 ");
  EXPECT_EQ(plain_number(-infinity), "-3.402823E+38 ");
  EXPECT_EQ(plain_number(std::numeric_limits<float>::quiet_NaN()), " 0 ");
  EXPECT_EQ(number_in_layout(std::numeric_limits<float>::quiet_NaN(), "##.##"), " 0.00");
  EXPECT_EQ(number_in_layout(-infinity, "###").substr(0, 9), "%-3402823");
}

}  // namespace
}  // namespace torvanex
