// Notices as JSON.
#include "web/notice.hpp"

#include <cstdio>

namespace torvanex::web {

std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string notice_json(const Notice& notice) {
  return "{\"notice\": " + json_string(notice.kind) + ", \"text\": " + json_string(notice.text) +
         "}";
}

}  // namespace torvanex::web
