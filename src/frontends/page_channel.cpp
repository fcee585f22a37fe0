// The game's messages to its browser page.
#include "frontends/page_channel.hpp"

#include <cstdio>

#include "seam/control_texts.hpp"

namespace torvanex::page {

std::string json_string(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, bytes from 128 up would be negative and count as below 32; as unsigned
    // they pass through unchanged, so UTF-8 text survives.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (code < 32 || code == 127) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// The JSON is put in as given, so its strings must have gone through json_string: a raw BEL would
// end the sequence early.
std::string message(std::string_view json) {
  std::string sequence;
  sequence += ctl::esc;
  sequence += "]" + std::to_string(channel) + ";";
  sequence += json;
  sequence += ctl::bell;
  return sequence;
}

std::string notice(std::string_view kind, std::string_view text) {
  return message("{\"notice\": " + json_string(kind) + ", \"text\": " + json_string(text) + "}");
}

}  // namespace torvanex::page
