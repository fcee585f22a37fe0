// The terminal of a person at a keyboard: the stream is played into a screen model that curses
// paints, keys come from the keyboard, and waiting never spins.
#pragma once

#include <memory>
#include <string>

#include "seam/terminal.hpp"

namespace torvanex {

// A person's terminal taken over, or why it could not be.
struct OpenedTty {
  std::unique_ptr<Terminal> terminal;  // given back when it goes; null when not taken
  std::string error;                   // why the terminal cannot show the game
};

// Takes over the terminal on stdin and stdout, unless it cannot show the game.
OpenedTty open_tty_terminal();

}  // namespace torvanex
