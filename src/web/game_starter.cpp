// The starting threads: each takes the next game to start, waits for its child to reach exec,
// and hands the outcome back to the server's event loop.
#include "web/game_starter.hpp"

#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <exception>

namespace torvanex::web {

namespace {

// Starts one game on this thread; whatever goes wrong is said in the outcome, never thrown.
Launched launch_now(const GameLaunch& launch, const GameTerminal& terminal) {
  try {
    const Result<pid_t> pid = launch_game(launch, terminal);
    if (pid) return {*pid, "", false};
    const int error = errno;
    return {-1, pid.why(), ran_out_of_room(error)};
  } catch (const std::exception& error) {
    return {-1, error.what(), false};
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

void GameStarter::launch(GameLaunch launch, GameTerminal terminal, Done done) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(launch), terminal, std::move(done)});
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
    const Launched launched = launch_now(job.launch, job.terminal);
    asio::post(io_, [done = std::move(job.done), launched] { done(launched); });
  }
}

}  // namespace torvanex::web
