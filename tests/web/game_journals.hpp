// Players of a test's own whose games are set up in a server's data folder: their journals
// played into place scripted, as though they had played those keys on the server, and the screen
// their page shows.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/shell_command.hpp"
#include "web/players.hpp"
#include "web/web_client.hpp"

namespace torvanex::web_testing {

// A player of the test's own: their id, as the cookie carries it.
struct Player {
  std::string id;
  std::string cookie() const { return "torvanex_player=" + id; }
};

inline Player player(int n) {
  std::string id = std::to_string(n);
  return {std::string(32 - id.size(), 'a') + id};
}

// The player's journal in the data folder, as the server names it.
inline std::filesystem::path journal_of(const std::string& data, const Player& p) {
  const torvanex::web::PlayerDirectories players(data);
  return std::filesystem::path(data) / "journals" / players.name_for(p.id) / "game.journal";
}

// Leaves the player's journal at the wait that `keys` lead to (the game played scripted with
// `seed`), as though they had played them on the server.
inline void play_into_journal(const std::string& data, const Player& p, const std::string& keys,
                              int seed = 1) {
  const std::filesystem::path journal = journal_of(data, p);
  std::filesystem::create_directories(journal.parent_path());
  const std::filesystem::path keys_file = journal.parent_path() / "keys";
  { std::ofstream(keys_file, std::ios::binary) << keys; }
  const std::filesystem::path folder =
      std::filesystem::path(data) / "players" / journal.parent_path().filename();
  std::filesystem::create_directories(folder);
  testing_support::run_shell("cd " + folder.string() + " && " TORVANEX_BINARY " --seed " +
                             std::to_string(seed) + " --resume " + journal.string() + " <" +
                             keys_file.string() + " >/dev/null");
  std::filesystem::remove(keys_file);
}

// The screen the player's page shows once its game has painted and gone quiet.
inline std::string screen_of(Client& client) {
  client.read_until_quiet(250ms);
  return screen_shown(client.output());
}

}  // namespace torvanex::web_testing
