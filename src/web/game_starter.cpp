// The starting threads: each takes the next game to start, makes its folder and terminal, waits
// for its child to reach exec, and hands the outcome back to the server's event loop.
#include "web/game_starter.hpp"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <system_error>

#include "web/private_folder.hpp"

namespace torvanex::web {

namespace {

// Why a start failed, and whether for want of room on the machine.
Launched not_started(std::string why, int error) {
  Launched launched;
  launched.why = std::move(why);
  launched.out_of_room = ran_out_of_room(error);
  return launched;
}

// Starts one game on this thread; whatever goes wrong is said in the outcome, never thrown.
Launched launch_now(const GameLaunch& launch) {
  try {
    make_private_folder(launch.directory);
  } catch (const std::system_error& error) {
    Launched launched = not_started(error.what(), 0);
    launched.disk_full = disk_full(error.code().value());
    return launched;
  } catch (const std::exception& error) {
    return not_started(error.what(), 0);
  }
  const Result<GameTerminal> terminal = open_game_terminal();
  if (!terminal) return not_started(terminal.why(), errno);
  try {
    const Result<pid_t> pid = launch_game(launch, *terminal);
    if (pid) return {{*pid, terminal->fd}, "", false, false};
    const int error = errno;
    ::close(terminal->fd);
    return not_started(pid.why(), error);
  } catch (const std::exception& error) {
    ::close(terminal->fd);
    return not_started(error.what(), 0);
  }
}

}  // namespace

GameStarter::GameStarter(asio::io_context& io, int threads) : io_(io) {
  // The threads hold every signal for good: the server's handlers run on its own thread alone,
  // and each child starts with every signal held.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

GameStarter::~GameStarter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void GameStarter::launch(GameLaunch launch, Done done) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(launch), std::move(done)});
  }
  wake_.notify_one();
}

void GameStarter::run() {
  for (;;) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    const Launched launched = launch_now(job.launch);
    asio::post(io_, [done = std::move(job.done), launched] { done(launched); });
  }
}

}  // namespace torvanex::web
