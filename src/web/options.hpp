// The server's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/result.hpp"

namespace torvanex::web {

struct ServerOptions {
  std::string host = "127.0.0.1";
  unsigned short port = 8080;
  std::filesystem::path data;    // players' directories and the secret; empty: the default folder
  std::filesystem::path game;    // the game's binary; empty: torvanex beside the server
  int max_games = 200;           // games in all, those waiting for their player included
  bool max_games_given = false;  // on the command line: one the machine cannot hold is refused
  bool cap_at_limits = false;    // serve what the machine's limits allow, when that is fewer
  int max_per_ip = 8;            // games whose connection came from one address
  double idle_timeout = 1800;    // seconds without a key before a game is ended
  double grace = 60;             // seconds a game waits for its player to come back
  double keep_days = 30;         // days an unfinished journal waits for its player, and a
                                 // finished one is kept
  double ping_interval = 300;    // seconds between pings to a page that sends nothing
  // Seconds a connection that shows no game (its game is open in another tab) is kept.
  double wait_timeout = 30;
  // New players (whose folder is not there yet) whose games may start from one address in a
  // minute.
  int new_players_per_minute = 60;
  bool behind_tls = false;  // the cookie gets Secure
  // The names the server is reached by (through a proxy), besides the address it listens on.
  std::vector<std::string> public_names;
  // Test-only, not in --help (the tests give 1 s): seconds allowed for an HTTP request and a
  // WebSocket handshake.
  double request_timeout = 10;
  // Test-only, not in --help: every game is started with --seed GAME_SEED, so that a test's game
  // never takes the load path by itself at the first prompt (as the clock's seed may let it).
  std::optional<std::uint32_t> game_seed;
};

// The options, or the exit status of a command line that asks for no server (--help,
// --version, or a bad command line, which is told on stderr).
Result<ServerOptions, int> parse_server_options(int argc, char** argv);

// Where the server listens.
struct ListenAddress {
  std::string host;  // a numeric address (IPv6 without its brackets), or localhost
  unsigned short port = 0;
};

// HOST:PORT, or [IPV6]:PORT; nothing when the text is not one.
std::optional<ListenAddress> parse_listen(std::string_view text);

}  // namespace torvanex::web
