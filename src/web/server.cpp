// The server's bookkeeping: connections and games counted by address, games kept by player,
// children reaped, and the drain that ends everything cleanly.
#include "web/server.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "seam/exit_status.hpp"
#include "web/game_process.hpp"
#include "web/http_session.hpp"
#include "web/play_session.hpp"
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

// The exit status of a reaped child as a shell gives it: its own, or 128 + the signal.
int exit_status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return exit_after_signal(WTERMSIG(wait_status));
  return wait_status;
}

// Whether a game could not start for want of a pseudo-terminal, a descriptor, a task or memory
// (the machine is full, as past --max-games), not for a fault.
bool ran_out_of_room(int error) {
  return error == ENOSPC || error == EMFILE || error == ENFILE || error == EAGAIN ||
         error == ENOMEM;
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
      drain_deadline_(io) {}

void Server::start() {
  watch_signals();
  accept();
}

bool Server::full_for(const std::optional<std::string>& id) const {
  if (id && games_.find(players_.name_for(*id))) return false;
  return draining_ || games_.size() >= options_.max_games;
}

std::string Server::health() const {
  return "{\"games\": " + std::to_string(games_.size()) +
         ", \"connections\": " + std::to_string(connections_->all) +
         ", \"draining\": " + (draining_ ? "true" : "false") + "}\n";
}

void Server::accept() {
  acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || draining_) return;
    if (error) {
      // Out of file descriptors, most likely: try again shortly instead of spinning.
      auto retry = std::make_shared<asio::steady_timer>(io_, seconds(accept_retry));
      retry->async_wait([this, retry](const boost::system::error_code&) { accept(); });
      return;
    }
    boost::system::error_code endpoint_error;
    const tcp::endpoint peer = socket.remote_endpoint(endpoint_error);
    socket.set_option(tcp::no_delay(true), endpoint_error);  // keys and their echo, at once
    if (!endpoint_error) {
      const std::string address = peer.address().to_string();
      const int most = (options_.max_games + 1) * connections_per_player;
      if (connections_->all < most &&
          connections_->from(address) < (options_.max_per_ip + 1) * connections_per_player)
        std::make_shared<HttpSession>(*this, std::move(socket), CountedSlot(connections_, address))
            ->start();
    }
    accept();
  });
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
    if (const std::shared_ptr<Game> game = games_.find(pid))
      game->reaped(exit_status_of(wait_status));
  }
}

void Server::join(const std::shared_ptr<PlaySession>& session) {
  if (draining_) return session->tell(shutting_down_notice, true);
  sessions_.emplace(session->id(), session);
  connect(session);
}

void Server::connect(const std::shared_ptr<PlaySession>& session) {
  if (const std::shared_ptr<Game> game = games_.find(name_of(*session))) {
    if (game->shown()) return session->tell(elsewhere_notice, false);
    return session->play(game, true);
  }
  if (games_.size() >= options_.max_games) return session->tell(full_notice, true);
  if (games_.counts()->from(session->address()) >= options_.max_per_ip)
    return session->tell(address_full_notice, true);
  bool out_of_room = false;
  const std::shared_ptr<Game> game = start_game_for(*session, out_of_room);
  if (!game) return session->tell(out_of_room ? full_notice : no_game_notice, true);
  session->play(game, false);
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
    if (const auto waiting = it->second.lock(); waiting && !waiting->game())
      return waiting->play(game, true);
}

std::string Server::name_of(const PlaySession& session) const {
  return players_.name_for(session.id());
}

std::shared_ptr<Game> Server::start_game_for(PlaySession& session, bool& out_of_room) {
  const std::string name = name_of(session);
  Result<GameProcess> process = failure("no game was started");
  try {
    process = start_game(options_.game, players_.directory_for(session.id()),
                         score_file_in(options_.data));
    out_of_room = !process && ran_out_of_room(errno);
  } catch (const std::exception& error) {
    process = failure(error.what());  // the player's folder, not the machine's room
  }
  if (!process) {
    std::fprintf(stderr, "torvanex-web: %s\n", process.why().c_str());
    return nullptr;
  }
  auto game =
      std::make_shared<Game>(io_, *process, name, CountedSlot(games_.counts(), session.address()),
                             [this](Game& g) { game_finished(g); });
  games_.add(game);
  std::fprintf(stderr, "torvanex-web: game started: player %s from %s\n", game->player().c_str(),
               game->address().c_str());
  game->start();
  return game;
}

void Server::game_finished(Game& game) {
  const double lasted = std::chrono::duration<double>(Clock::now() - game.started()).count();
  std::fprintf(stderr, "torvanex-web: game ended: player %s from %s after %.0f s, status %d\n",
               game.player().c_str(), game.address().c_str(), lasted, game.status());
  const std::shared_ptr<Game> keep = games_.find(game.pid());  // alive to the end of this call
  games_.remove(game);
  if (draining_) stop_when_drained();
}

void Server::drain() {
  draining_ = true;
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  std::fprintf(stderr, "torvanex-web: shutting down: %d games\n", games_.size());
  for (const auto& [id, weak] : std::multimap(sessions_))
    if (const auto session = weak.lock()) session->tell(shutting_down_notice, true);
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
  games_.for_each([](Game& game) { ::waitpid(game.pid(), nullptr, 0); });
}

}  // namespace torvanex::web
