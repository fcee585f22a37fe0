// The two ways a number becomes text: the plain form and the number layouts.
#pragma once

#include <string>
#include <string_view>

namespace torvanex {

// Sign character, up to 7 significant digits (exponent form where they do not fit), one blank:
// 5 gives " 5 ", -2.5 gives "-2.5 ", 0.5 gives " .5 ", 1E7 gives " 1E+07 ".
std::string plain_number(float value);

// The value placed right in a picture such as "##.##" or "#######,"; a value too wide for the
// field is written whole after "%".
std::string number_in_layout(float value, std::string_view picture);

}  // namespace torvanex
