// Notices as JSON.
#include "web/notice.hpp"

#include "web/json_text.hpp"

namespace torvanex::web {

// Both texts go through json_string, so a quote or backslash in them cannot break the JSON.
std::string notice_json(const Notice& notice) {
  return "{\"notice\": " + json_string(notice.kind) + ", \"text\": " + json_string(notice.text) +
         "}";
}

}  // namespace torvanex::web
