// The plain form and the number layouts, both built on the value's 7-significant-digit decimal
// form.
#include "terminal/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace torvanex {
namespace {

// A value rounded to 7 significant digits, held as exact decimal digits: its size is
// 0.digits × 10^point, so 5 is {"5", 1}, 0.05 is {"5", -1} and 1234567 is {"1234567", 7}.
struct Decimal {
  bool negative = false;
  std::string digits;  // no trailing zeros; empty for zero
  int point = 0;       // digits before the decimal point; below 0, zeros just after it
};

// The value rounded to 7 significant digits, ties to even, from the float's own value.
Decimal seven_digits(float value) {
  // No figure that is not a number should get this far; should one slip through, it is written
  // as the game would have clamped it rather than as garbage.
  if (std::isnan(value)) value = 0.0f;
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
  Decimal d;
  if (value == 0.0f) return d;  // negative zero too: it is written as zero
  char buffer[32];
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6).ptr;
  std::string_view text(buffer, static_cast<size_t>(end - buffer));  // [-]d.dddddde[+-]xx
  d.negative = text.front() == '-';
  if (d.negative) text.remove_prefix(1);
  d.digits = std::string(1, text[0]) + std::string(text.substr(2, 6));
  int exponent = 0;
  std::from_chars(text.data() + 10, text.data() + text.size(), exponent);
  d.point = (text[9] == '-' ? -exponent : exponent) + 1;
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

// How many digit places the ordinary notation needs (no 0 before the point of a value below 1).
int digit_places(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  return d.point > 0 ? std::max(d.point, count) : count - d.point;
}

// "1234567", "2.5", ".0000001": the digits with the decimal point where it falls.
std::string ordinary_notation(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.point <= 0) return "." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
  if (d.point >= count) return d.digits + std::string(static_cast<size_t>(d.point - count), '0');
  return d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
}

// "1E+07", "1.234568E+07", "3.333334E-02".
std::string exponent_notation(const Decimal& d) {
  const int exponent = d.point - 1;
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  text += exponent < 0 ? "E-" : "E+";
  const int size = std::abs(exponent);
  return text + static_cast<char>('0' + size / 10) + static_cast<char>('0' + size % 10);
}

// Adds one to a run of decimal digits ("" counts as 0).
void add_one(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The size × 10^decimals rounded to a whole number, a half away from zero, as digits without
// leading zeros ("" when it rounds to zero).
std::string rounded_digits(const Decimal& d, int decimals) {
  const int keep = d.point + decimals;  // the digits that stand at or before the last decimal
  if (keep < 0) return "";
  const int count = static_cast<int>(d.digits.size());
  std::string digits = d.digits.substr(0, static_cast<size_t>(std::min(keep, count)));
  digits.append(static_cast<size_t>(std::max(keep - count, 0)), '0');
  if (keep < count && d.digits[keep] >= '5') add_one(digits);
  return digits;
}

// "1234567" becomes "1,234,567".
std::string with_commas(const std::string& units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    if (i > 0 && (units.size() - i) % 3 == 0) text += ',';
    text += units[i];
  }
  return text;
}

// A layout picture: its width in positions, the decimals after its ".", and whether it asks
// for commas between the groups of three digits.
struct Picture {
  size_t width;
  size_t decimals;
  bool commas;
};

Picture read_picture(std::string_view picture) {
  const size_t dot = picture.find('.');
  return {picture.size(), dot == std::string_view::npos ? 0 : picture.size() - dot - 1,
          picture.find(',') != std::string_view::npos};
}

// The number as a layout writes it, before it is placed in the field: sign, whole part (with
// commas if asked), the layout's decimals. A value that rounds to zero has no minus sign.
std::string layout_number(const Decimal& d, const Picture& p) {
  std::string digits = rounded_digits(d, static_cast<int>(p.decimals));
  const std::string sign = d.negative && !digits.empty() ? "-" : "";
  if (digits.size() < p.decimals) digits.insert(0, p.decimals - digits.size(), '0');
  std::string units = digits.substr(0, digits.size() - p.decimals);
  const std::string fraction = p.decimals > 0 ? "." + digits.substr(units.size()) : "";
  if (p.commas) units = with_commas(units);
  // A whole part of 0 shows as "0" where the field has room for it.
  const bool room_for_zero = sign.size() + 1 + fraction.size() <= p.width || p.decimals == 0;
  if (units.empty() && room_for_zero) units = "0";
  return sign + units + fraction;
}

}  // namespace

std::string plain_number(float value) {
  const Decimal d = seven_digits(value);
  if (d.digits.empty()) return " 0 ";
  const std::string digits = digit_places(d) <= 7 ? ordinary_notation(d) : exponent_notation(d);
  return (d.negative ? "-" : " ") + digits + " ";
}

std::string number_in_layout(float value, std::string_view picture) {
  const Picture p = read_picture(picture);
  const std::string number = layout_number(seven_digits(value), p);
  if (number.size() > p.width) return "%" + number;
  return std::string(p.width - number.size(), ' ') + number;
}

}  // namespace torvanex
