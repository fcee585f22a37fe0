// A number placed in a layout, as a string a test can compare.
#pragma once

#include <string>
#include <string_view>

#include "seam/number_format.hpp"

namespace torvanex::testing_support {

// The text of `value` in `picture`, as the output layer writes it.
inline std::string number_in_layout(float value, std::string_view picture) {
  return std::string(layout_number_text(value, picture).view());
}

}  // namespace torvanex::testing_support
