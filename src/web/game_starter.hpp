// Games started off the server's thread: each start waits for its child to reach exec, and a
// burst of new players would otherwise wait for every start before theirs, one after another.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "web/asio.hpp"
#include "web/game_process.hpp"

namespace torvanex::web {

// How a start went: the game's process id, or why not (`out_of_room` when the machine had no
// task, descriptor or memory left for it, as past the caps).
struct Launched {
  pid_t pid = -1;
  std::string why;
  bool out_of_room = false;
};

class GameStarter {
 public:
  using Done = std::function<void(const Launched&)>;

  // `threads` threads start games for the server whose event loop is `io`.
  GameStarter(asio::io_context& io, int threads);
  GameStarter(const GameStarter&) = delete;
  GameStarter& operator=(const GameStarter&) = delete;
  // Starts nothing more; a start under way is finished first.
  ~GameStarter();

  // Starts the game of `launch` on `terminal` (which stays the caller's) on one of the threads;
  // `done` is called on the event loop once it has started or failed.
  void launch(GameLaunch launch, GameTerminal terminal, Done done);

 private:
  struct Job {
    GameLaunch launch;
    GameTerminal terminal;
    Done done;
  };

  void run();

  asio::io_context& io_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace torvanex::web
