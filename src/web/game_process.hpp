// One game: the game's program started in a pseudo-terminal of its own, in the player's
// directory, with a minimal environment and resource limits.
#pragma once

#include <sys/types.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "system/result.hpp"

namespace torvanex::web {

struct GameProcess {
  pid_t pid = -1;        // also its session and process group
  int terminal_fd = -1;  // the pseudo-terminal's controlling side, closed on exec
};

// How a game is started: its program and arguments, the folder it runs in, and the folders it
// may write in.
struct GameLaunch {
  std::filesystem::path program;
  std::vector<std::string> arguments;  // after the program's name
  std::filesystem::path directory;     // its working directory and home: the player's folder
  // The folders the game may read and write in (the player's, the hall of fame's, ...); where
  // the kernel has Landlock, it reaches nothing else but its program, its terminal and the
  // system's files.
  std::vector<std::filesystem::path> writable;
  // A lock file in one of those folders, and the byte of it that the game holds for as long as
  // it runs (no file: none).
  std::filesystem::path claim;
  off_t claim_byte = 0;
};

// A new 80 x 24 pseudo-terminal for a game: the server's side (closed on exec) and the path of
// the game's.
struct GameTerminal {
  int fd = -1;
  std::array<char, 64> path{};
};

// Opens a game's pseudo-terminal, or why not, with errno set to the reason.
Result<GameTerminal> open_game_terminal();

// Starts the game of `launch` on `terminal`, which stays the caller's; nothing of the server's
// environment, open files or capabilities reaches it. Its process id, or why not, with errno set
// to the reason. Throws std::runtime_error when its confinement cannot be made. Any thread may
// start a game, and several at once.
Result<pid_t> launch_game(const GameLaunch& launch, const GameTerminal& terminal);

// Opens the terminal and starts the game on it, at once.
Result<GameProcess> start_game(const GameLaunch& launch);

// Whether a game could not start for want of a pseudo-terminal, a descriptor, a task or memory
// (the machine is full, as past --max-games), not for a fault: `error` is the errno it left.
bool ran_out_of_room(int error);

// Sends `signal` to the game's whole process group.
void signal_game(pid_t pid, int signal);

// Sets the terminal to 80 x 24 again and asks the game to paint its whole screen.
void ask_for_repaint(pid_t pid, int terminal_fd);

}  // namespace torvanex::web
