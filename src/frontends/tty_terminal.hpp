// The terminal of a person at a keyboard: the stream is played into a screen model that curses
// paints, keys come from the keyboard, and waiting never spins.
#pragma once

#include <memory>
#include <string>

#include "seam/terminal.hpp"
#include "system/result.hpp"

namespace torvanex {

// A person's terminal taken over, or why it could not be.
// Takes over the terminal on stdin and stdout (given back when the terminal goes), or says why
// it cannot show the game.
Result<std::unique_ptr<Terminal>> open_tty_terminal();

}  // namespace torvanex
