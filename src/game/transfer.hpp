// Transfers of control: a screen deep in the game that must restart the program, end it or
// hand over to ORVALE throws one of these, and the driver's loop acts on it. Nothing recurses
// from term to term.
#pragma once

namespace torvanex {

struct Transfer {
  enum Kind {
    restart,    // all state discarded; the title screen again
    hand_over,  // end this program and start ORVALE
    end,        // end without a hand-over
  };
  Kind kind;
};

}  // namespace torvanex
