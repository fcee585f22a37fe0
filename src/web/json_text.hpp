// Texts as JSON strings: always valid JSON and valid UTF-8, whatever bytes they came as.
#pragma once

#include <string>
#include <string_view>

namespace torvanex::web {

// `text` as a JSON string, quotes included: quotes, backslashes and control characters
// escaped, and every byte that is not part of a well-formed UTF-8 character replaced by U+FFFD.
std::string json_string(std::string_view text);

}  // namespace torvanex::web
