// The server: it accepts connections, keeps the games by player, enforces the limits and drains
// on SIGTERM or SIGINT. Everything runs on one thread; no error of one connection reaches
// another.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "web/asio.hpp"
#include "web/counted_slot.hpp"
#include "web/game.hpp"
#include "web/game_registry.hpp"
#include "web/options.hpp"
#include "web/page_files.hpp"
#include "web/players.hpp"

namespace torvanex::web {

class PlaySession;

class Server {
 public:
  // Loads the page and the secret and starts listening; throws std::runtime_error when any of
  // that cannot be done.
  Server(asio::io_context& io, ServerOptions options, const std::filesystem::path& program_folder);
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  // Kills and reaps any game still running.
  ~Server();

  // Starts accepting connections and watching for signals.
  void start();

  const ServerOptions& options() const { return options_; }
  const PageFiles& page() const { return page_; }
  const PlayerDirectories& players() const { return players_; }
  bool draining() const { return draining_; }
  // The listening port (useful when it was 0).
  unsigned short port() const { return acceptor_.local_endpoint().port(); }

  // No new game can start, and the player with `id` (if any) has none running.
  bool full_for(const std::optional<std::string>& id) const;
  // The JSON that GET /healthz answers.
  std::string health() const;

  // Connects the session's player to their game: a new one, the one waiting for them, or (when
  // it is shown elsewhere) none until the session asks to take it over.
  void join(const std::shared_ptr<PlaySession>& session);
  // Moves the player's game from the connection that shows it to `session`.
  void take_over(const std::shared_ptr<PlaySession>& session);
  // The session is closing: its game (if it shows one) waits for the player to come back.
  void leave(PlaySession& session);

 private:
  void accept();
  void watch_signals();
  void watch_signals_for_children();
  void reap_children();
  void drain();
  void stop_when_drained();
  // Shows the session its player's game: the one waiting, or a new one.
  void connect(const std::shared_ptr<PlaySession>& session);
  void game_finished(Game& game);
  std::string name_of(const PlaySession& session) const;
  // The player's new game, or null (`out_of_room`: the machine has no room for it).
  std::shared_ptr<Game> start_game_for(PlaySession& session, bool& out_of_room);

  asio::io_context& io_;
  ServerOptions options_;
  PageFiles page_;
  PlayerDirectories players_;
  tcp::acceptor acceptor_;
  asio::signal_set stop_signals_;
  asio::signal_set child_signals_;
  asio::steady_timer drain_deadline_;
  GameRegistry games_;
  // The open games' connections, by their player's id.
  std::multimap<std::string, std::weak_ptr<PlaySession>, std::less<>> sessions_;
  std::shared_ptr<SlotCounts> connections_ = std::make_shared<SlotCounts>();
  bool draining_ = false;
};

}  // namespace torvanex::web
