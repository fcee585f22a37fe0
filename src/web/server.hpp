// The server: it accepts connections, keeps the games by player, enforces the limits and drains
// on SIGTERM or SIGINT. Everything runs on one thread, but for the starts of the games' processes
// (web/game_starter.hpp) and the journals' syncs (web/journal_syncer.hpp); no error of one
// connection reaches another.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "system/whole_file.hpp"
#include "web/arrivals.hpp"
#include "web/asio.hpp"
#include "web/counted_slot.hpp"
#include "web/game.hpp"
#include "web/game_registry.hpp"
#include "web/game_starter.hpp"
#include "web/journal_syncer.hpp"
#include "web/journals.hpp"
#include "web/notice.hpp"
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

  // Whether the player with `id` has a game running (or waiting for them).
  bool has_game(std::string_view id) const;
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
  // Takes the connection from `address` within the caps, or past them for what it may still ask.
  void admit(tcp::socket socket, const std::string& address);
  void watch_signals();
  void watch_signals_for_children();
  void reap_children();
  void drain();
  void stop_when_drained();
  // Shows the session its player's game: the one waiting, or a new one.
  void connect(const std::shared_ptr<PlaySession>& session);
  // The session's game is shown elsewhere: it waits, and closes the player's older waiting one.
  void wait_elsewhere(const std::shared_ptr<PlaySession>& session);
  void game_finished(Game& game);
  // After the player's game, with the journal's lock the game still kept (one that never
  // answered), if any.
  void after_game(const std::string& player, int status, std::optional<JournalLock> kept);
  // The journal's lock taken again once the player's game has ended; nothing when another
  // server holds it by now.
  std::optional<JournalLock> lock_after_game(const std::string& player);
  std::string name_of(const PlaySession& session) const;
  // A new game for the session's player, whose directory is named `player`: the player's at
  // once, while its folder, terminal and process are made (the session is told if they cannot
  // be).
  std::shared_ptr<Game> start_game_for(const std::shared_ptr<PlaySession>& session,
                                       const std::string& player);
  // The game's process has started, or could not be: the session that asked for it is told.
  void game_launched(const std::shared_ptr<Game>& game, const std::shared_ptr<PlaySession>& session,
                     const Launched& launched);
  // The player's journal lock, or why the session gets no game (told to it).
  std::optional<JournalLock> lock_journal(PlaySession& session, const std::string& player);
  // Starts the session's game under the player's journal lock, resuming their journal.
  void open_game(const std::shared_ptr<PlaySession>& session, const std::string& player,
                 JournalLock lock);
  // Sets the player's journal aside as abandoned and ends its game for good, unseen.
  void abandon(const std::string& player);
  // Abandons the journals whose players have not come back for --keep-days, a few at a time.
  void expire_journals();
  // How the game of the player whose folder is `player` starts in `directory`, its journal
  // given to the game after `journal_option` (--resume or --abandon).
  GameLaunch launch_for(const std::string& player, const std::filesystem::path& directory,
                        const std::string& journal_option,
                        const std::filesystem::path& journal) const;
  // Whether a game of the player's is ending its journal for good.
  bool abandoning(const std::string& player) const;
  // The player's folder goes if it holds nothing, unless a game still runs in it.
  void remove_folder_if_empty(const std::string& player);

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
  // Connections past the caps, let in for /healthz and for players with a game, counted apart.
  std::shared_ptr<SlotCounts> over_caps_ = std::make_shared<SlotCounts>();
  Arrivals new_players_;  // games of players without a folder yet, by address
  Journals journals_;
  // Players whose game is ending so that a new one begins on this session.
  std::map<std::string, std::weak_ptr<PlaySession>> afresh_;
  // The games ending their journal for good: their terminal, and their player's folder name.
  struct Abandoning {
    int terminal_fd;
    std::string player;
  };
  std::map<pid_t, Abandoning> abandoning_;
  asio::steady_timer expiry_timer_;
  bool draining_ = false;
  // The exit statuses of games reaped before the server heard that they had started.
  std::map<pid_t, int> exits_before_launch_;
  // The data folder, whose file system is synced for every game's journal at once.
  FileHandle data_folder_;
  JournalSyncer journal_syncer_;
  GameStarter starter_;  // last: its threads are done before anything else here goes
};

}  // namespace torvanex::web
