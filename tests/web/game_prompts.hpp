// The first screens of a new game as the web tests wait for them, and the one way they take a
// new player's game past its first prompt.
#pragma once

#include "web/web_client.hpp"

namespace torvanex::web_testing {

inline constexpr const char* load_or_new = "load a previously saved game";
inline constexpr const char* instructions_prompt = "If you need instructions";
inline constexpr const char* name_prompt = "PLEASE ENTER YOUR NAME";
inline constexpr const char* title = "TORVANEX";

// Opens a new player's game and takes it past the first prompt at once: a game left waiting
// there may take the load path by itself, as its count does at some clock seconds.
inline bool open_past_the_first_prompt(Client& client, unsigned short port) {
  if (!client.open(port, "") || !client.read_until(load_or_new)) return false;
  client.send_keys(" ");
  return client.read_until(instructions_prompt);
}

}  // namespace torvanex::web_testing
