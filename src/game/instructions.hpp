// The six pages of instructions offered when a new game starts, each ended by the space-bar
// wait. They read no game state and change none.
#pragma once

#include "seam/console.hpp"

namespace torvanex {

// The six pages from the top of a cleared screen, each turned by the space bar only.
void show_instructions_and_wait(Console& con);

}  // namespace torvanex
