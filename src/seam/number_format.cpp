// The plain form and the number layouts, both built on the value's 7-significant-digit decimal
// form, in buffers on the stack.
#include "seam/number_format.hpp"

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
  char digit_bytes[7] = {};
  int count = 0;  // digits held, no trailing zeros; 0 for zero
  int point = 0;  // digits before the decimal point; below 0, zeros just after it

  std::string_view digits() const { return {digit_bytes, static_cast<size_t>(count)}; }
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
  d.digit_bytes[0] = text[0];
  std::copy_n(text.data() + 2, 6, d.digit_bytes + 1);
  int exponent = 0;
  std::from_chars(text.data() + 10, text.data() + text.size(), exponent);
  d.point = (text[9] == '-' ? -exponent : exponent) + 1;
  d.count = 7;
  while (d.count > 0 && d.digit_bytes[d.count - 1] == '0') --d.count;
  return d;
}

// How many digit places the ordinary notation needs (no 0 before the point of a value below 1).
int digit_places(const Decimal& d) {
  return d.point > 0 ? std::max(d.point, d.count) : d.count - d.point;
}

// "1234567", "2.5", ".0000001": the digits with the decimal point where it falls.
void add_ordinary_notation(NumberText& text, const Decimal& d) {
  const std::string_view digits = d.digits();
  if (d.point <= 0) {
    text.add('.');
    text.add(static_cast<size_t>(-d.point), '0');
    text.add(digits);
  } else if (d.point >= d.count) {
    text.add(digits);
    text.add(static_cast<size_t>(d.point - d.count), '0');
  } else {
    text.add(digits.substr(0, static_cast<size_t>(d.point)));
    text.add('.');
    text.add(digits.substr(static_cast<size_t>(d.point)));
  }
}

// "1E+07", "1.234568E+07", "3.333334E-02".
void add_exponent_notation(NumberText& text, const Decimal& d) {
  const int exponent = d.point - 1;
  text.add(d.digit_bytes[0]);
  if (d.count > 1) {
    text.add('.');
    text.add(d.digits().substr(1));
  }
  text.add(exponent < 0 ? "E-" : "E+");
  const int size = std::abs(exponent);
  text.add(static_cast<char>('0' + size / 10));
  text.add(static_cast<char>('0' + size % 10));
}

// The size × 10^decimals rounded to a whole number, a half away from zero, as digits without
// leading zeros (none when it rounds to zero).
NumberText rounded_digits(const Decimal& d, int decimals) {
  NumberText digits;
  const int keep = d.point + decimals;  // the digits that stand at or before the last decimal
  if (keep < 0) return digits;
  char work[NumberText::capacity];
  size_t size = 1;
  work[0] = '0';  // room for a carry out of the first digit
  for (int i = 0; i < keep && size < sizeof work; ++i)
    work[size++] = i < d.count ? d.digit_bytes[i] : '0';
  if (keep < d.count && d.digit_bytes[keep] >= '5') {
    size_t i = size;
    while (work[--i] == '9') work[i] = '0';  // stops at the leading '0' at the latest
    ++work[i];
  }
  digits.add(work[0] == '0' ? std::string_view(work + 1, size - 1) : std::string_view(work, size));
  return digits;
}

// "1234567" becomes "1,234,567".
void add_with_commas(NumberText& text, std::string_view units) {
  for (size_t i = 0; i < units.size(); ++i) {
    if (i > 0 && (units.size() - i) % 3 == 0) text.add(',');
    text.add(units[i]);
  }
}

// A layout picture: its width in positions, the decimals after its ".", and whether it asks
// for commas between the groups of three digits.
struct Picture {
  size_t width;
  size_t decimals;
  bool commas;
};

// A layout's width, its decimals after the point, and whether it asks for commas.
Picture read_picture(std::string_view picture) {
  const size_t dot = picture.find('.');
  return {picture.size(), dot == std::string_view::npos ? 0 : picture.size() - dot - 1,
          picture.find(',') != std::string_view::npos};
}

// The number as a layout writes it, before it is placed in the field: sign, whole part (with
// commas if asked), the layout's decimals. A value that rounds to zero has no minus sign.
NumberText layout_number(const Decimal& d, const Picture& p) {
  const NumberText rounded = rounded_digits(d, static_cast<int>(p.decimals));
  const bool minus = d.negative && rounded.size() > 0;
  NumberText digits;
  if (rounded.size() < p.decimals) digits.add(p.decimals - rounded.size(), '0');
  digits.add(rounded.view());
  const std::string_view units = digits.view().substr(0, digits.size() - p.decimals);
  const size_t fraction_size = p.decimals > 0 ? p.decimals + 1 : 0;
  // A whole part of 0 shows as "0" where the field has room for it.
  const bool room_for_zero = (minus ? 1 : 0) + 1 + fraction_size <= p.width || p.decimals == 0;
  NumberText number;
  if (minus) number.add('-');
  if (p.commas)
    add_with_commas(number, units);
  else
    number.add(units);
  if (units.empty() && room_for_zero) number.add('0');
  if (p.decimals > 0) {
    number.add('.');
    number.add(digits.view().substr(units.size()));
  }
  return number;
}

}  // namespace

NumberText plain_number_text(float value) {
  const Decimal d = seven_digits(value);
  NumberText text;
  if (d.count == 0) {
    text.add(" 0 ");
    return text;
  }
  text.add(d.negative ? '-' : ' ');
  if (digit_places(d) <= 7)
    add_ordinary_notation(text, d);
  else
    add_exponent_notation(text, d);
  text.add(' ');
  return text;
}

std::string plain_number(float value) { return std::string(plain_number_text(value).view()); }

NumberText layout_number_text(float value, std::string_view picture) {
  const Picture p = read_picture(picture);
  const NumberText number = layout_number(seven_digits(value), p);
  NumberText text;
  if (number.size() > p.width)
    text.add('%');
  else
    text.add(p.width - number.size(), ' ');
  text.add(number.view());
  return text;
}

std::string exact_number(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

}  // namespace torvanex
