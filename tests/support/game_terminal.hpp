// A test terminal at the width of the game proper, where every screen after the load-or-new
// prompt is written: the events, Budget Day, the election.
#pragma once

#include <string_view>

#include "support/test_terminal.hpp"

namespace torvanex::testing_support {

class GameTerminal : public TestTerminal {
 public:
  explicit GameTerminal(std::string_view keys = "") : TestTerminal(keys) {
    out().set_width(Output::wide_width);
  }
};

}  // namespace torvanex::testing_support
