// The six pages of instructions offered when a new game starts, each ended by the space-bar
// wait. They read no game state and change none.
#pragma once

#include "terminal/console.hpp"

namespace torvanex {

void show_instructions(Console& con);

}  // namespace torvanex
