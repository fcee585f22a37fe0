// Stand-in until the curses front end is written: plays the stream straight to the terminal.
#include "terminal/tty_terminal.hpp"

#include "terminal/stream_terminal.hpp"

namespace torvanex {

std::unique_ptr<Terminal> open_tty_terminal() { return std::make_unique<StreamTerminal>(0, 1); }

}  // namespace torvanex
