// The ways a number becomes text: the plain form, the number layouts and the exact form kept in
// files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace torvanex {

// A number's text, built on the stack: the longest (3.4E+38 in a layout with commas) is far
// shorter than its room, and what would not fit is dropped rather than overrun.
class NumberText {
 public:
  static constexpr size_t capacity = 128;

  void add(char c) {
    if (size_ < capacity) bytes_[size_++] = c;
  }
  void add(std::string_view s) {
    const size_t n = std::min(s.size(), capacity - size_);
    std::memcpy(bytes_ + size_, s.data(), n);
    size_ += n;
  }
  void add(size_t count, char c) {
    const size_t n = std::min(count, capacity - size_);
    std::memset(bytes_ + size_, c, n);
    size_ += n;
  }
  std::string_view view() const { return {bytes_, size_}; }
  size_t size() const { return size_; }

 private:
  char bytes_[capacity];
  size_t size_ = 0;
};

// Sign character, up to 7 significant digits (exponent form where they do not fit), one blank:
// 5 gives " 5 ", -2.5 gives "-2.5 ", 0.5 gives " .5 ", 1E7 gives " 1E+07 ".
NumberText plain_number_text(float value);
std::string plain_number(float value);

// The value placed right in a picture such as "##.##" or "#######,"; a value too wide for the
// field is written whole after "%".
NumberText layout_number_text(float value, std::string_view picture);

// The shortest text that reads back as the same float ("0" for one that has none, which no
// finite float is), as the saved history and the page's almanac keep figures.
std::string exact_number(float value);

}  // namespace torvanex
