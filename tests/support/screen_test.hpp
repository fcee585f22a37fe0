// A fixture for the game's screens: a new game's state and a test terminal as wide as the game
// itself, a screen played on them from keys until it returns or the keys run out.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "state/game_state.hpp"
#include "support/chosen_draws.hpp"
#include "support/game_states.hpp"
#include "support/game_terminal.hpp"

namespace torvanex::testing_support {

class ScreenTest : public testing::Test {
 protected:
  // Adds `keys` to the script and runs `screen` until it returns or the keys run out.
  template <typename Screen>
  void play(const std::string& keys, Screen&& screen) {
    t.add_keys(keys);
    try {
      screen();
    } catch (const Stop&) {
      ended = true;
    }
  }
  // Whether the stream has held `text` anywhere so far.
  bool showed(const std::string& text) const { return t.bytes().find(text) != std::string::npos; }

  GameState s = new_game_state();
  ChosenDraws rng{1};
  GameTerminal t;
  bool ended = false;  // the keys ran out before the screen returned
};

}  // namespace torvanex::testing_support
