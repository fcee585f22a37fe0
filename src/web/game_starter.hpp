// Games started off the server's thread: each start makes the player's folder and a terminal and
// waits for its child to reach exec, and a burst of new players would otherwise wait for every
// start before theirs, one after another.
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

// How a start went: the game's process and terminal, or why not.
struct Launched {
  GameProcess process;  // its pid is -1 when it did not start
  std::string why;
  bool out_of_room = false;  // the machine had no task, terminal, descriptor or memory left
  bool disk_full = false;    // the player's folder could not be made for want of room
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

  // Makes the folder of `launch` (the player's) and a terminal, and starts the game of `launch`
  // there, on one of the threads; `done` is called on the event loop once it has started (its
  // terminal is then the caller's) or failed.
  void launch(GameLaunch launch, Done done);

 private:
  struct Job {
    GameLaunch launch;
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
