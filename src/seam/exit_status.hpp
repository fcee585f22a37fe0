// The statuses the program ends with.
#pragma once

namespace torvanex {

enum ExitStatus : int {
  exit_success = 0,           // the game ended or handed over
  exit_input_ended = 1,       // a script's keys ran out; the terminal went away or cannot show it
  exit_bad_command_line = 2,  // an argument the program does not know
  exit_internal_error = 70,   // an error that escaped the game (as sysexits.h names it)
};

// The status of a program ended by signal n, as a shell reports it.
constexpr int exit_after_signal(int signal_number) { return 128 + signal_number; }

}  // namespace torvanex
