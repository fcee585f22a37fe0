// The server's bookkeeping: connections and games counted by address, games kept by player,
// children reaped, and the drain that ends everything cleanly.
#include "web/server.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <system_error>

#include "seam/exit_status.hpp"
#include "web/confinement.hpp"
#include "web/game_process.hpp"
#include "web/http_session.hpp"
#include "web/play_session.hpp"
#include "web/private_folder.hpp"
#include "web/scores.hpp"

namespace torvanex::web {

namespace {

constexpr double accept_retry = 0.1;       // seconds before accepting again after a failure
constexpr double drain_longest = 10;       // seconds a drain may take at most
constexpr double drain_after_games = 0.5;  // seconds left for the last notices once games end
// A browser that has loaded the page holds up to six connections (its files' and the game's
// WebSocket), with room over; one player more than the caps allow still gets in to be told the
// server is full.
constexpr int connections_per_player = 8;
constexpr double expiry_every = 3600;  // seconds between looks for journals to expire
constexpr double expiry_soon = 10;     // and when more were found than one look abandons
constexpr std::size_t expiries_at_once = 16;
// Threads that start games: each waits for its child to reach exec, while the server goes on.
constexpr int starter_threads = 2;
// Every game's journal reaches the disk at most this long after the game's output (games
// started here sync nothing themselves).
constexpr std::chrono::milliseconds journal_sync_period{1000};
constexpr int never_started = 127;  // the status of a game whose process could not be started
// Connections past the caps, from every address together: each is let go within 0.1 s unless
// it is a player's whose game runs, so it takes thousands a second to hold them all.
constexpr int most_over_caps = 256;

// The exit status of a reaped child as a shell gives it: its own, or 128 + the signal.
int exit_status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return exit_after_signal(WTERMSIG(wait_status));
  return wait_status;
}

// Ctrl-C or Ctrl-\ in the game's terminal, which only the player's keys send: the player ended
// the game, which is over, as a signal from the server (SIGHUP, SIGTERM) never makes it.
bool stopped_by_its_player(int status) {
  return status == exit_after_signal(SIGINT) || status == exit_after_signal(SIGQUIT);
}

// The address to listen on: a numeric address, or localhost (the server is linked statically,
// so it asks no name service).
tcp::endpoint listen_endpoint(const ServerOptions& options) {
  const std::string host = options.host == "localhost" ? "127.0.0.1" : options.host;
  return {asio::ip::make_address(host), options.port};
}
}  // namespace

Server::Server(asio::io_context& io, ServerOptions options,
               const std::filesystem::path& program_folder)
    : io_(io),
      options_(std::move(options)),
      page_(program_folder),
      players_(options_.data),
      acceptor_(io, listen_endpoint(options_)),
      stop_signals_(io, SIGTERM, SIGINT),
      child_signals_(io, SIGCHLD),
      drain_deadline_(io),
      new_players_(options_.new_players_per_minute, std::chrono::minutes(1)),
      journals_(options_.data),
      expiry_timer_(io),
      data_folder_(::open(options_.data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      journal_syncer_([fd = data_folder_.fd] { ::syncfs(fd); }, journal_sync_period),
      starter_(io, starter_threads) {
  prepare_hall_of_fame_folder(options_.data);
  if (landlock_version() == 0)
    std::fprintf(stderr,
                 "torvanex-web: this kernel has no Landlock: games are held by their limits and "
                 "without capabilities, but not kept out of other players' folders\n");
}

void Server::start() {
  watch_signals();
  accept();
  expire_journals();
}

bool Server::has_game(std::string_view id) const {
  return games_.find(players_.name_for(id)) != nullptr;
}

bool Server::full_for(const std::optional<std::string>& id) const {
  if (id && has_game(*id)) return false;
  return draining_ || games_.size() >= options_.max_games;
}

std::string Server::health() const {
  return "{\"games\": " + std::to_string(games_.size()) +
         ", \"connections\": " + std::to_string(connections_->all) +
         ", \"draining\": " + (draining_ ? "true" : "false") + "}\n";
}

void Server::accept() {
  acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (error) {
      // Out of file descriptors, most likely: try again shortly instead of spinning.
      auto retry = std::make_shared<asio::steady_timer>(io_, seconds(accept_retry));
      retry->async_wait([this, retry](const boost::system::error_code&) { accept(); });
      return;
    }
    boost::system::error_code endpoint_error;
    const tcp::endpoint peer = socket.remote_endpoint(endpoint_error);
    socket.set_option(tcp::no_delay(true), endpoint_error);  // keys and their echo, at once
    if (!endpoint_error) admit(std::move(socket), peer.address().to_string());
    accept();
  });
}

void Server::admit(tcp::socket socket, const std::string& address) {
  const int most = (options_.max_games + 1) * connections_per_player;
  if (connections_->all < most &&
      connections_->from(address) < (options_.max_per_ip + 1) * connections_per_player)
    return std::make_shared<HttpSession>(*this, std::move(socket),
                                         CountedSlot(connections_, address))
        ->start();
  // Past the caps: a load balancer still learns the server's health, and a player whose game
  // runs still reaches it, on connections of their own that are not kept long.
  if (over_caps_->all < most_over_caps)
    std::make_shared<HttpSession>(*this, std::move(socket), CountedSlot(over_caps_, address), true)
        ->start();
}

void Server::watch_signals() {
  stop_signals_.async_wait([this](const boost::system::error_code& error, int) {
    if (!error) drain();
  });
  watch_signals_for_children();
}

void Server::watch_signals_for_children() {
  child_signals_.async_wait([this](const boost::system::error_code& error, int) {
    if (error) return;
    reap_children();
    watch_signals_for_children();
  });
}

void Server::reap_children() {
  int wait_status = 0;
  for (pid_t pid; (pid = ::waitpid(-1, &wait_status, WNOHANG)) > 0;) {
    if (const auto abandoned = abandoning_.find(pid); abandoned != abandoning_.end()) {
      ::close(abandoned->second.terminal_fd);
      const std::string player = abandoned->second.player;
      abandoning_.erase(abandoned);
      remove_folder_if_empty(player);
    } else if (const std::shared_ptr<Game> game = games_.find(pid)) {
      game->reaped(exit_status_of(wait_status));
    } else {
      exits_before_launch_[pid] = exit_status_of(wait_status);
    }
  }
}

void Server::join(const std::shared_ptr<PlaySession>& session) {
  if (draining_) return session->tell(restarting_notice, true);
  sessions_.emplace(session->id(), session);
  connect(session);
}

void Server::connect(const std::shared_ptr<PlaySession>& session) {
  const std::string player = name_of(*session);
  if (const std::shared_ptr<Game> game = games_.find(player)) {
    if (game->shown()) return wait_elsewhere(session);
    return session->play(game, true);
  }
  if (games_.size() >= options_.max_games) return session->tell(full_notice, true);
  if (games_.counts()->from(session->address()) >= options_.max_per_ip)
    return session->tell(address_full_notice, true);
  if (!players_.has_directory(player) && !std::filesystem::exists(journals_.journal_of(player)) &&
      !new_players_.admit(session->address()))
    return session->tell(new_players_notice, true);
  if (std::optional<JournalLock> lock = lock_journal(*session, player))
    open_game(session, player, std::move(*lock));
}

std::optional<JournalLock> Server::lock_journal(PlaySession& session, const std::string& player) {
  std::optional<JournalLock> lock;
  try {
    lock = journals_.lock(player);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "torvanex-web: %s\n", failure.what());
    // Out of descriptors is full, as at the caps; out of disk is no room.
    const auto* system = dynamic_cast<const std::system_error*>(&failure);
    const int error = system ? system->code().value() : 0;
    session.tell(disk_full(error)         ? no_room_notice
                 : ran_out_of_room(error) ? full_notice
                                          : no_game_notice,
                 true);
    return std::nullopt;
  }
  // Another server that shares the data folder runs this player's game.
  if (!lock) session.tell(open_elsewhere_notice, true);
  return lock;
}

void Server::open_game(const std::shared_ptr<PlaySession>& session, const std::string& player,
                       JournalLock lock) {
  std::string why;
  const JournalState journal = journals_.examine(player, why);
  if (!why.empty())
    std::fprintf(stderr, "torvanex-web: journal set aside: player %s: %s\n",
                 PlayerDirectories::short_name(player).c_str(), why.c_str());
  const std::shared_ptr<Game> game = start_game_for(session, player);
  game->hold(std::move(lock));
  if (journal == JournalState::resumable) session->tell(resumed_notice, false);
  session->play(game, false);
}

void Server::wait_elsewhere(const std::shared_ptr<PlaySession>& session) {
  // A player holds the connection that shows the game and one that waits for it, no more.
  const auto [first, last] = sessions_.equal_range(session->id());
  for (auto it = first; it != last; ++it)
    if (const auto other = it->second.lock(); other && other != session && other->waiting())
      other->tell(newer_tab_notice, true);
  session->wait_for_game(options_.wait_timeout);
}

void Server::begin_afresh(const std::shared_ptr<PlaySession>& session) {
  if (draining_) return;
  const std::string player = name_of(*session);
  const std::shared_ptr<Game> game = games_.find(player);
  if (!game) {
    // No game here: the journal is this server's to abandon once it holds the lock.
    std::optional<JournalLock> lock = lock_journal(*session, player);
    if (!lock) return;
    abandon(player);
    return open_game(session, player, std::move(*lock));
  }
  if (!game->shown_on(session.get())) return;
  // The game ends now; once it has, its journal is abandoned and a new game begins here.
  afresh_[player] = session;
  session->stop_showing();
  game->detach(session.get(), 0);
}

void Server::abandon(const std::string& player) {
  const auto aside = journals_.abandon(player);
  if (!aside) return;
  Result<GameProcess> process = failure("no game was started");
  try {
    // Its folder is there again for the game to run in (one that held nothing went with its
    // last game); it goes again when this game ends with nothing in it.
    const std::filesystem::path directory = players_.make_directory(player);
    process = start_game(launch_for(player, directory, "--abandon", *aside));
  } catch (const std::exception& error) {
    process = failure(error.what());
  }
  if (!process) {
    std::fprintf(stderr, "torvanex-web: %s\n", process.why().c_str());
    return;
  }
  abandoning_[process->pid] = {process->terminal_fd, player};
  std::fprintf(stderr, "torvanex-web: journal abandoned: player %s\n",
               PlayerDirectories::short_name(player).c_str());
}

void Server::expire_journals() {
  std::size_t done = 0;
  bool more = false;
  for (const std::string& player : journals_.expired(options_.keep_days)) {
    if (games_.find(player)) continue;
    if (done == expiries_at_once) {
      more = true;
      break;
    }
    std::optional<JournalLock> lock;
    try {
      lock = journals_.lock(player);
    } catch (const std::exception&) {
    }
    if (!lock) continue;  // played on another server: not expired after all
    abandon(player);
    ++done;
  }
  expiry_timer_.expires_after(seconds(more ? expiry_soon : expiry_every));
  expiry_timer_.async_wait([this](const boost::system::error_code& error) {
    if (!error && !draining_) expire_journals();
  });
}

void Server::take_over(const std::shared_ptr<PlaySession>& session) {
  const std::shared_ptr<Game> game = games_.find(name_of(*session));
  if (!game) return connect(session);  // the game has ended meanwhile: a new one
  session->play(game, true);           // the connection that showed it is told
}

void Server::leave(PlaySession& session) {
  const auto [first, last] = sessions_.equal_range(session.id());
  for (auto it = first; it != last; ++it)
    if (const auto other = it->second.lock(); !other || other.get() == &session) {
      sessions_.erase(it);
      break;
    }
  if (draining_) return stop_when_drained();
  const std::shared_ptr<Game> game = session.game();
  if (!game) return;
  game->detach(&session, options_.grace);
  if (game->shown()) return;
  // A tab that was told the game is open elsewhere (a reload's new page, often) shows it now.
  const auto [from, to] = sessions_.equal_range(session.id());
  for (auto it = from; it != to; ++it)
    if (const auto waiting = it->second.lock(); waiting && waiting->waiting())
      return waiting->play(game, true);
}

GameLaunch Server::launch_for(const std::string& player, const std::filesystem::path& directory,
                              const std::string& journal_option,
                              const std::filesystem::path& journal) const {
  GameLaunch launch;
  launch.program = options_.game;
  launch.directory = directory;
  launch.arguments = {"--no-handover", "--in-browser",
                      "--score-file",  score_file_in(options_.data).string(),
                      "--player",      players_.hall_of_fame_key_for(player),
                      journal_option,  journal.string()};
  // A game that plays on the player's journal syncs nothing itself (the server syncs every
  // game's journal at once), and holds the journal's lock while it runs.
  const bool plays_on = journal_option == "--resume";
  if (plays_on) launch.arguments.push_back("--no-sync");
  if (options_.game_seed)
    launch.arguments.insert(launch.arguments.end(),
                            {"--seed", std::to_string(*options_.game_seed)});
  // Its own folder, the hall of fame's and its journal's, and nothing else of the data folder.
  launch.writable = {directory, hall_of_fame_folder_in(options_.data), journal.parent_path()};
  if (plays_on) {
    launch.claim = journals_.lock_of(player);
    launch.claim_byte = game_lock_byte;
  }
  return launch;
}

bool Server::abandoning(const std::string& player) const {
  return std::any_of(abandoning_.begin(), abandoning_.end(),
                     [&](const auto& a) { return a.second.player == player; });
}

void Server::remove_folder_if_empty(const std::string& player) {
  if (abandoning(player) || games_.find(player)) return;
  players_.remove_if_empty(player);
}

std::string Server::name_of(const PlaySession& session) const {
  return players_.name_for(session.id());
}

std::shared_ptr<Game> Server::start_game_for(const std::shared_ptr<PlaySession>& session,
                                             const std::string& name) {
  auto game = std::make_shared<Game>(
      io_, name, CountedSlot(games_.counts(), session->address()),
      [this](Game& g) { game_finished(g); }, &journal_syncer_);
  games_.add(game);
  // The game is the player's from now on; its folder, terminal and process are made on a thread
  // of their own.
  starter_.launch(
      launch_for(name, players_.directory_of(name), "--resume", journals_.journal_of(name)),
      [this, weak_game = std::weak_ptr(game),
       weak_session = std::weak_ptr(session)](const Launched& launched) {
        // A game lives until it has ended, which it cannot before it has started.
        if (const auto started = weak_game.lock())
          game_launched(started, weak_session.lock(), launched);
      });
  return game;
}

void Server::game_launched(const std::shared_ptr<Game>& game,
                           const std::shared_ptr<PlaySession>& session, const Launched& launched) {
  const pid_t pid = launched.process.pid;
  if (pid < 0) {
    std::fprintf(stderr, "torvanex-web: %s\n", launched.why.c_str());
    // Told as a game that never started, not as one that ended: a machine out of pseudo-terminals,
    // descriptors or tasks is full, as at its caps.
    if (session && game->shown_on(session.get())) {
      session->stop_showing();
      session->tell(launched.out_of_room ? full_notice
                    : launched.disk_full ? no_room_notice
                                         : no_game_notice,
                    true);
    }
    return game->launch_failed(never_started);
  }
  game->launched(launched.process);
  games_.launched(*game);
  std::fprintf(stderr, "torvanex-web: game started: player %s from %s\n", game->player().c_str(),
               game->address().c_str());
  // A game that ended before the server heard it had started was reaped meanwhile.
  if (const auto exit = exits_before_launch_.find(pid); exit != exits_before_launch_.end()) {
    const int status = exit->second;
    exits_before_launch_.erase(exit);
    game->reaped(status);
  }
}

void Server::game_finished(Game& game) {
  const double lasted = std::chrono::duration<double>(Clock::now() - game.started()).count();
  std::fprintf(stderr, "torvanex-web: game ended: player %s from %s after %.0f s, status %d\n",
               game.player().c_str(), game.address().c_str(), lasted, game.status());
  const std::shared_ptr<Game> keep = game.shared_from_this();  // alive to the end of this call
  games_.remove(game);
  after_game(std::string(game.name()), game.status(), game.take_journal_lock());
  remove_folder_if_empty(std::string(game.name()));
  if (draining_) stop_when_drained();
}

// A game that refused its journal leaves it set aside; one whose player asked for a new game, or
// stopped it with Ctrl-C, leaves it abandoned (a new game begins under the same lock when one
// was asked for).
void Server::after_game(const std::string& player, int status, std::optional<JournalLock> kept) {
  std::shared_ptr<PlaySession> afresh;
  if (const auto asked = afresh_.find(player); asked != afresh_.end()) {
    afresh = asked->second.lock();
    afresh_.erase(asked);
  }
  std::optional<JournalLock> held = kept ? std::move(kept) : lock_after_game(player);
  if (!held) {
    if (afresh) afresh->tell(open_elsewhere_notice, true);
    return;
  }
  if (status == exit_bad_command_line) {
    journals_.set_aside(player, "damaged");
    std::fprintf(stderr, "torvanex-web: journal set aside: player %s: the game refused it\n",
                 PlayerDirectories::short_name(player).c_str());
  } else if (afresh || stopped_by_its_player(status)) {
    abandon(player);
  } else {
    journals_.tidy_after_game(player);
  }
  if (afresh && !draining_) return open_game(afresh, player, std::move(*held));
  // A player who left nothing to go on with leaves no folder of journals behind.
  if (!abandoning(player)) journals_.remove_if_empty(player);
}

std::optional<JournalLock> Server::lock_after_game(const std::string& player) {
  // The game held the journal itself until it ended; another server may have taken it since
  // (the player went on there), and then it is that server's to tidy.
  std::optional<JournalLock> lock;
  try {
    lock = journals_.lock(player);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "torvanex-web: journal left as it is: %s\n", failure.what());
    return std::nullopt;
  }
  if (!lock)
    std::fprintf(stderr, "torvanex-web: journal left to another server: player %s\n",
                 PlayerDirectories::short_name(player).c_str());
  return lock;
}

void Server::drain() {
  // The listener stays open meanwhile: /healthz says 503, and a page that comes back is told
  // the server is restarting.
  draining_ = true;
  expiry_timer_.cancel();
  std::fprintf(stderr, "torvanex-web: shutting down: %d games\n", games_.size());
  // Every game is journaled: the page comes back, here or to another server, and goes on.
  for (const auto& [id, weak] : std::multimap(sessions_))
    if (const auto session = weak.lock()) session->tell(restarting_notice, true);
  games_.for_each([](Game& game) { game.hang_up(); });
  drain_deadline_.expires_after(seconds(drain_longest));
  drain_deadline_.async_wait([this](const boost::system::error_code& error) {
    if (!error) io_.stop();
  });
  stop_when_drained();
}

void Server::stop_when_drained() {
  if (!games_.empty()) return;
  if (sessions_.empty()) return io_.stop();
  // The last notices have a moment to reach their pages.
  drain_deadline_.expires_after(seconds(drain_after_games));
  drain_deadline_.async_wait([this](const boost::system::error_code& error) {
    if (!error) io_.stop();
  });
}

Server::~Server() {
  // Whatever is still running now ends with the server.
  games_.for_each([](Game& game) { signal_game(game.pid(), SIGKILL); });
  games_.for_each([](Game& game) {
    if (game.pid() > 0) ::waitpid(game.pid(), nullptr, 0);
  });
}

}  // namespace torvanex::web
