// Messages from a game to the browser page that shows it. They travel through the game's
// terminal as a private OSC sequence (ESC ] 7337 ; JSON BEL), which the page's terminal hands to
// the page instead of drawing it; the web server passes the game's bytes on untouched.
#pragma once

#include <string>
#include <string_view>

namespace torvanex::page {

// The OSC number the page listens for.
inline constexpr int channel = 7337;

// `text` as a JSON string, quotes included. Control characters are escaped, so nothing in it can
// end the sequence early or act on the page's terminal.
std::string json_string(std::string_view text);

// The sequence that carries the JSON object `json` to the page.
std::string message(std::string_view json);

// A notice for the page to show above the screen: {"notice": KIND, "text": TEXT}.
std::string notice(std::string_view kind, std::string_view text);

}  // namespace torvanex::page
