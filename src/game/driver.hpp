// The top of the game: start-up and title, the load-or-new prompt, the new-game and load paths,
// the year cycle and the end-of-term menu, run as a loop over places, never by recursion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "seam/console.hpp"
#include "seam/exit_status.hpp"
#include "state/save_directory.hpp"
#include "state/score_file.hpp"

namespace torvanex {

struct GameState;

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
  // Beyond the rules. Where each government that ends is entered; none: scripted play, which
  // never fills a player's hall of fame.
  std::shared_ptr<ScoreFile> hall_of_fame;
  // Takes each line to say on stderr once the terminal is given back (where a game was saved,
  // the hall of fame's word). Empty: nothing is said.
  std::function<void(const std::string&)> say_afterwards;
  // Told at every start of the game, the first and each restart, before its first seeding: a
  // journal marks where nothing before shapes what follows.
  std::function<void()> starting;
  // Whether the game is playing a journal's events again: a government that ends meanwhile was
  // entered in the hall of fame when they were first played, so it is not entered again.
  std::function<bool()> replaying;
  // A game stopped from outside (a signal, a lost terminal) enters its government; a journaled
  // game does not, as it will go on when it is resumed.
  bool enter_when_stopped = true;
  // Beyond the rules, where players share a hall of fame: each government gets an id, kept in
  // its saved game, so that it holds one entry there however often it is restored. Elsewhere
  // governments have none, and a saved game is the rules' file to the byte.
  bool numbers_governments = false;
  // Gives each new government its id (1 to 9999999); empty: one drawn from the system's random
  // bytes, never from the game's random source, whose draws are the rules'.
  std::function<float()> government_id;
  // Whether those lines may name folders and files ("Saved as A.TVX in /home/ann."); false in a
  // browser, whose player cannot see them ("Saved as A.").
  bool names_folders = true;
  // Beyond the rules, in a browser: the message for the game's page of what the state's record
  // of the years holds (the almanac's figures), or the empty text when that has not changed
  // since it was last asked. The terminal asks it whenever it paints. Empty: no page.
  std::function<std::string(const GameState&)> page_figures;
};

// How the program is to be left.
struct ProgramExit {
  bool hand_over = false;  // start ORVALE in this program's place
  int status = exit_success;
  std::string message;  // a line for stderr once the terminal is restored, or empty
  // The player left the game (or its end or a fault ended it) rather than being stopped.
  bool ended_for_good = false;
};

// Runs the game until the player leaves it.
ProgramExit run_game(Console& con, const DriverOptions& options);

// The local time of day as "HH:MM:SS".
std::string local_time_of_day();
// The local time in a strftime `format`.
std::string local_time_text(const char* format);

}  // namespace torvanex
