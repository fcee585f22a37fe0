// One game: the game's program started in a pseudo-terminal of its own, in the player's
// directory, with a minimal environment and resource limits.
#pragma once

#include <sys/types.h>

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
};

// Starts the game of `launch` in an 80 x 24 pseudo-terminal; nothing of the server's
// environment, open files or capabilities reaches it. Or why not, with errno set to the reason,
// when it cannot be started.
Result<GameProcess> start_game(const GameLaunch& launch);

// Sends `signal` to the game's whole process group.
void signal_game(pid_t pid, int signal);

// Sets the terminal to 80 x 24 again and asks the game to paint its whole screen.
void ask_for_repaint(pid_t pid, int terminal_fd);

}  // namespace torvanex::web
