// The one way the game stops at once from anywhere: the input is gone, a signal came, or a
// replay was ended. It carries the program's exit status and what to say to main.
#pragma once

#include <string>
#include <utility>

namespace torvanex {

// The program stops at once with `exit_status` and writes nothing more to the game's screen.
// `message` is the line said on stderr once the terminal is given back, or empty for an end
// that needs no words (a script's keys ran out, its reader went, "q" ended a replay). Not a
// std::exception, so that no handler of errors takes it for one.
class Stop {
 public:
  explicit Stop(int exit_status, std::string message = {})
      : exit_status_(exit_status), message_(std::move(message)) {}
  int exit_status() const { return exit_status_; }
  const std::string& message() const { return message_; }

 private:
  int exit_status_;
  std::string message_;
};

}  // namespace torvanex
