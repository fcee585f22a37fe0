// Stand-in until the pages are written.
#include "budget/instructions.hpp"

namespace torvanex {

void show_instructions(Console&) {}

}  // namespace torvanex
