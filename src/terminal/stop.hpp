// The one way the game stops at once from anywhere: the input is gone, a signal came, or a
// replay was ended. It carries the program's exit status and the reason to main.
#pragma once

#include <stdexcept>

namespace torvanex {

// The program stops at once with `exit_status` and writes nothing more to the game's screen;
// `reason` says why (the keys ran out, the terminal went away, a signal, the replay ended).
class Stop : public std::runtime_error {
 public:
  explicit Stop(int exit_status, const char* reason = "input ended")
      : std::runtime_error(reason), exit_status_(exit_status) {}
  int exit_status() const { return exit_status_; }

 private:
  int exit_status_;
};

}  // namespace torvanex
