// Stand-in for the number forms.
#include "terminal/number_format.hpp"

#include <cstdio>

namespace torvanex {

std::string plain_number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%g ", value < 0 ? "" : " ", static_cast<double>(value));
  return text;
}

std::string number_in_layout(float value, std::string_view picture) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.2f", static_cast<int>(picture.size()),
                static_cast<double>(value));
  return text;
}

}  // namespace torvanex
