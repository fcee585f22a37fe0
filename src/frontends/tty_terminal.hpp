// The terminal of a person at a keyboard: the stream is played into a screen model that curses
// paints, keys come from the keyboard, and waiting never spins.
#pragma once

#include <memory>

#include "terminal/terminal.hpp"

namespace torvanex {

// Takes over the terminal on stdin and stdout; it is given back when the object goes.
std::unique_ptr<Terminal> open_tty_terminal();

}  // namespace torvanex
