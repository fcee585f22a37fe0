// A running game: its output read as it comes, its keys written, its end waited for.
#include "web/game.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>

#include "web/own_memory.hpp"
#include "web/players.hpp"

namespace torvanex::web {

namespace {

constexpr std::size_t output_block = 4096;
// Where every game's output is read to, on the server's one thread: a game waits for output with
// no buffer of its own, then reads it here and hands the screen just the bytes that came.
std::array<char, output_block> output_read;
constexpr std::size_t early_keys_most = 4096;
constexpr double kill_after = 3;  // seconds a game has to end after SIGHUP
// Ctrl-Z would stop the game for good: nobody at a browser can send it on again.
constexpr char suspend_key = 0x1a;

}  // namespace

Game::Game(asio::io_context& io, std::string name, CountedSlot slot, Finished finished,
           JournalSyncer* journal_syncer)
    : terminal_(io),
      grace_timer_(io),
      kill_timer_(io),
      name_(std::move(name)),
      slot_(std::move(slot)),
      finished_(std::move(finished)),
      journal_syncer_(journal_syncer) {}

std::string Game::player() const { return PlayerDirectories::short_name(name_); }

void Game::attach(const std::shared_ptr<GameScreen>& screen, bool repaint) {
  grace_timer_.cancel();
  const std::shared_ptr<GameScreen> before = screen_.lock();
  screen_ = screen;
  if (output_state_ == Output::held) output_state_ = Output::idle;
  if (repaint && !exited_ && terminal_.is_open())
    ask_for_repaint(process_.pid, process_.terminal_fd);
  read_output();
  if (before && before != screen) before->replaced();
}

void Game::detach(const GameScreen* screen, double grace) {
  if (!shown_on(screen)) return;
  screen_.reset();
  if (output_state_ == Output::held) output_state_ = Output::idle;
  read_output();
  grace_timer_.expires_after(seconds(grace));
  grace_timer_.async_wait(
      own_memory([self = shared_from_this()](const boost::system::error_code& error) {
        if (!error && !self->shown()) self->hang_up();
      }));
}

bool Game::shown_on(const GameScreen* screen) const {
  const auto current = screen_.lock();
  return current && current.get() == screen;
}

void Game::send_keys(std::string keys, std::function<void()> written) {
  std::erase(keys, suspend_key);
  if (output_state_ == Output::closed || keys.empty()) {
    written();
    return;
  }
  if (!answered_) {
    // As a terminal would, it holds no more than a buffer's worth for a game yet to read them.
    early_keys_.append(keys, 0, early_keys_most - std::min(early_keys_most, early_keys_.size()));
    written();
    return;
  }
  keys_ = std::move(keys);
  asio::async_write(terminal_, asio::buffer(keys_),
                    [self = shared_from_this(), written = std::move(written)](
                        const boost::system::error_code&, std::size_t) { written(); });
}

void Game::output_shown() {
  if (output_state_ == Output::held) output_state_ = Output::idle;
  read_output();
}

void Game::hang_up() {
  if (exited_) return;
  if (process_.pid < 0) {
    hang_up_asked_ = true;
    return;
  }
  signal_game(process_.pid, SIGHUP);
  signal_game(process_.pid, SIGCONT);
  kill_timer_.expires_after(seconds(kill_after));
  kill_timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
    if (!error && !self->exited_) signal_game(self->process_.pid, SIGKILL);
  });
}

void Game::reaped(int status) {
  journal_syncer_->written();  // its journal's last line, written as it ended
  exited_ = true;
  status_ = status;
  kill_timer_.cancel();
  finish_if_done();
}

void Game::launched(GameProcess process) {
  process_ = process;
  boost::system::error_code error;
  terminal_.assign(process.terminal_fd, error);
  if (error)
    ::close(process.terminal_fd);
  else
    terminal_.non_blocking(true, error);
  if (error) {
    // Its output cannot be waited for: the game is ended, and finishes once it is reaped.
    boost::system::error_code ignored;
    terminal_.close(ignored);
    process_.terminal_fd = -1;
    output_state_ = Output::closed;
    return hang_up();
  }
  read_output();
  if (hang_up_asked_) hang_up();
}

void Game::launch_failed(int status) {
  screen_.reset();
  exited_ = true;
  status_ = status;
  output_state_ = Output::closed;
  finish_if_done();
}

void Game::read_output() {
  if (output_state_ != Output::idle || !terminal_.is_open()) return;
  output_state_ = Output::reading;
  terminal_.async_wait(
      asio::posix::descriptor_base::wait_read,
      own_memory([self = shared_from_this()](const boost::system::error_code& error) {
        self->output_state_ = Output::idle;
        if (error) return self->output_ended();
        self->take_output();
      }));
}

void Game::take_output() {
  boost::system::error_code error;
  const std::size_t count = terminal_.read_some(asio::buffer(output_read), error);
  if (error == asio::error::would_block || error == asio::error::try_again) return read_output();
  if (error) return output_ended();  // EIO: the game has closed its terminal
  if (!answered_) first_answer();
  // The game writes its journal before it answers: its output says there is some to sync.
  journal_syncer_->written();
  if (const auto screen = screen_.lock()) {
    output_state_ = Output::held;
    screen->show(std::string(output_read.data(), count));
  }
  read_output();
}

void Game::first_answer() {
  answered_ = true;
  journal_lock_.reset();  // the game holds its journal itself now
  if (early_keys_.empty()) return;
  // Its terminal is set up for keys now, and takes these few at once.
  boost::system::error_code ignored;
  terminal_.write_some(asio::buffer(early_keys_), ignored);
  early_keys_ = std::string();
}

void Game::output_ended() {
  output_state_ = Output::closed;
  finish_if_done();
}

void Game::finish_if_done() {
  if (!exited_ || output_state_ != Output::closed || finished_ == nullptr) return;
  grace_timer_.cancel();
  boost::system::error_code ignored;
  terminal_.close(ignored);
  if (const auto screen = screen_.lock()) screen->game_over(status_);
  screen_.reset();
  const Finished finished = std::move(finished_);
  finished_ = nullptr;
  finished(*this);
}

}  // namespace torvanex::web
