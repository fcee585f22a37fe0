// How many games this machine lets the server hold: each game takes a pseudo-terminal, two of
// the server's descriptors, a task and some memory, and each of those has a limit of its own
// (the kernel's, the process's, its control group's). Worked out once, at start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "web/options.hpp"

namespace torvanex::web {

// One limit on the number of games.
struct Ceiling {
  std::string name;    // what runs out: "pseudo-terminals", "descriptors", "tasks", "memory"
  long games = 0;      // the games it leaves room for
  std::string detail;  // the limit as the machine says it, e.g. "4089 left of kernel.pty.max 4096"
  std::string raise;   // how to make room for more, with a value for the games wanted
};

// Where the kernel's figures are read: "/" on a real machine, a folder of stand-ins in tests.
struct MachineFiles {
  std::filesystem::path root = "/";
  std::filesystem::path proc() const { return root / "proc"; }
  std::filesystem::path cgroup_mounts() const { return root / "sys/fs/cgroup"; }
};

// Every limit there is on games, for a server that wants `wanted` and holds
// `open_descriptors` now; limits the machine does not set are left out.
std::vector<Ceiling> game_ceilings(const MachineFiles& files, long wanted, long open_descriptors);

// The lowest of `ceilings` (null when there is none).
const Ceiling* lowest(const std::vector<Ceiling>& ceilings);

// "pseudo-terminals 4089 (4089 left of kernel.pty.max 4096); descriptors 9960 (...)".
std::string describe(const std::vector<Ceiling>& ceilings);

// Sets --max-games to what the machine's limits allow and says so on standard error; false,
// after saying which limit stops it and how to raise that, for a --max-games they never allow
// (unless --cap-at-limits says to serve what they allow). Called before the server starts.
bool fit_games_to_limits(ServerOptions& options);

// Descriptors the server keeps, of `limit`, for connections that hold no game (pages loading,
// pages told the server is full) and for starting a game: a quarter, from 8 to 64.
long spare_descriptors(long limit);
// Descriptors the server holds for each game: its connection and its pseudo-terminal (the game
// holds its journal's lock itself; the server holds it only while the game starts, within the
// spare).
inline constexpr long descriptors_per_game = 2;
// The memory a game is allowed for in a control group: the game itself (about 0.45 MiB at a
// prompt, measured with 1000 games) with room for play, its terminal and its connection.
inline constexpr long memory_per_game = 768L << 10;

}  // namespace torvanex::web
