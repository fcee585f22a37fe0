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
#include "web/journals.hpp"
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
  // The player leaves the game the session shows for good: it ends, its journal is set aside as
  // abandoned (its government enters the hall of fame), and a new game begins on the session.
  void begin_afresh(const std::shared_ptr<PlaySession>& session);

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
  void after_game(const std::string& player, int status);
  std::string name_of(const PlaySession& session) const;
  // The player's new game, or null (`out_of_room`: the machine has no room for it).
  std::shared_ptr<Game> start_game_for(PlaySession& session, bool& out_of_room);
  // The player's journal lock, or why the session gets no game (told to it).
  std::optional<JournalLock> lock_journal(PlaySession& session, const std::string& player);
  // Starts the session's game under the player's journal lock, resuming their journal.
  void open_game(const std::shared_ptr<PlaySession>& session, const std::string& player,
                 JournalLock lock);
  // Sets the player's journal aside as abandoned and ends its game for good, unseen.
  void abandon(const std::string& player);
  // Abandons the journals whose players have not come back for --keep-days, a few at a time.
  void expire_journals();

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
  Journals journals_;
  std::map<std::string, JournalLock> journal_locks_;  // held for the games running here
  // Players whose game is ending so that a new one begins on this session.
  std::map<std::string, std::weak_ptr<PlaySession>> afresh_;
  std::map<pid_t, int> abandoning_;  // the games ending their journal for good, and their terminal
  asio::steady_timer expiry_timer_;
  bool draining_ = false;
};

}  // namespace torvanex::web
