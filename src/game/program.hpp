// The game run as a program: however it ends, the terminal is given back first and the end has
// its own exit status.
#pragma once

#include "game/driver.hpp"
#include "seam/terminal.hpp"

namespace torvanex {

// Runs the game on `terminal` and releases the terminal before returning. A Stop ends it with
// the stop's status and message; an error that escapes the game (an exception, memory
// exhausted) with exit_internal_error and a message.
ProgramExit run_program(Terminal& terminal, const DriverOptions& options);

}  // namespace torvanex
