// The top of the game: start-up and title, the load-or-new prompt, the new-game and load paths,
// the year cycle and the end-of-term menu, run as a loop over places, never by recursion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "state/save_directory.hpp"
#include "terminal/console.hpp"
#include "terminal/exit_status.hpp"

namespace torvanex {

struct DriverOptions {
  // Replaces every seeding (clock, wait count) so that a game can be replayed.
  std::optional<std::uint32_t> seed;
  // Sees every seeding, given the seed the game chose, and returns the seed to use: a record
  // keeps them, a replay gives back the recorded ones. Empty: the game's own.
  std::function<std::uint32_t(std::uint32_t)> seeding;
  // The time of day as "HH:MM:SS"; read once at every start-up.
  std::function<std::string()> time_of_day;
  // Where saved games are kept: the current directory, or a test's own.
  std::shared_ptr<SaveDirectory> saves = std::make_shared<CurrentSaveDirectory>();
};

// How the program is to be left.
struct ProgramExit {
  bool hand_over = false;  // start ORVALE in this program's place
  int status = exit_success;
  std::string message;  // a line for stderr once the terminal is restored, or empty
};

// Runs the game until the player leaves it.
ProgramExit run_game(Console& con, const DriverOptions& options);

// The local time of day as "HH:MM:SS".
std::string local_time_of_day();

}  // namespace torvanex
