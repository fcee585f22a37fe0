// A running game and the one connection (if any) that shows it: its output goes to that
// connection as it comes, and is dropped while nobody is connected (no copy of the screen is
// kept: a player who comes back gets a fresh paint).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "web/asio.hpp"
#include "web/counted_slot.hpp"
#include "web/game_process.hpp"
#include "web/journal_syncer.hpp"
#include "web/journals.hpp"

namespace torvanex::web {

// What a game's output is shown on: a player's connection. Implemented by PlaySession.
class GameScreen {
 public:
  GameScreen() = default;
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;
  virtual ~GameScreen() = default;
  // The game's terminal bytes; the game reads on once the screen calls Game::output_shown.
  virtual void show(std::string bytes) = 0;
  // The game has ended with `status` (its exit status, or 128 + the signal that ended it).
  virtual void game_over(int status) = 0;
  // Another screen shows the game from now on.
  virtual void replaced() = 0;
};

class Game : public std::enable_shared_from_this<Game> {
 public:
  using Finished = std::function<void(Game&)>;

  // The game of the player whose directory is `name`, counted in `slot` against the address it
  // came from; `finished` is called once it has ended and is reaped. Its process is still
  // starting: launched() gives it, or launch_failed() says it never came.
  // Its output and its end tell `journal_syncer` that its journal has been written.
  Game(asio::io_context& io, std::string name, CountedSlot slot, Finished finished,
       JournalSyncer* journal_syncer);
  // Shows the game on `screen` from now on (the screen it was on, if any, is told); a screen
  // that comes back gets a whole new paint.
  void attach(const std::shared_ptr<GameScreen>& screen, bool repaint);
  // `screen` has gone; the game waits `grace` seconds for its player, then is ended.
  void detach(const GameScreen* screen, double grace);
  bool shown_on(const GameScreen* screen) const;
  bool shown() const { return !screen_.expired(); }
  // Holds the server's lock on the game's journal until the game answers for the first time: by
  // then it has exec'd and holds the journal itself (a game that never gets that far leaves it
  // held, for take_journal_lock).
  void hold(JournalLock lock) { journal_lock_ = std::move(lock); }
  std::optional<JournalLock> take_journal_lock() { return std::exchange(journal_lock_, {}); }
  // Passes keys to the game; `written` is called once they are in its terminal (or held for it,
  // until it first answers: before that its terminal may not yet be set up for keys).
  void send_keys(std::string keys, std::function<void()> written);
  // The screen has sent on the last output: read more.
  void output_shown();
  // Ends the game with SIGHUP, and SIGKILL if it is still there a little later.
  void hang_up();
  // The game's process has been reaped with `status`.
  void reaped(int status);
  // The game's process has started: its output is read from now on (keys sent meanwhile reach it
  // once it first answers), and a hang-up asked for meanwhile is done.
  void launched(GameProcess process);
  // The game's process could not be started: the game ends at once, shown to nobody, with
  // `status`.
  void launch_failed(int status);

  pid_t pid() const { return process_.pid; }
  // The player's directory name, and its first digits for the log.
  std::string_view name() const { return name_; }
  std::string player() const;
  const std::string& address() const { return slot_.address(); }
  Clock::time_point started() const { return started_; }
  int status() const { return status_; }

 private:
  // What becomes of the game's output.
  enum class Output {
    idle,     // nothing under way
    reading,  // waiting for output to read
    held,     // the screen has not yet sent on the last output
    closed,   // the game has closed its terminal
  };

  // Waits for output, then takes it.
  void read_output();
  void take_output();
  void first_answer();
  void output_ended();
  void finish_if_done();

  GameProcess process_;
  asio::posix::stream_descriptor terminal_;
  asio::steady_timer grace_timer_;
  asio::steady_timer kill_timer_;
  std::string name_;
  CountedSlot slot_;  // counts the game against the address of its first connection
  Finished finished_;
  JournalSyncer* journal_syncer_;
  Clock::time_point started_ = Clock::now();
  std::weak_ptr<GameScreen> screen_;
  std::string keys_;        // the keys being written
  std::string early_keys_;  // keys sent before the game first answered
  bool answered_ = false;   // the game has written to its terminal
  std::optional<JournalLock> journal_lock_;
  Output output_state_ = Output::idle;
  bool exited_ = false;         // the process has been reaped
  bool hang_up_asked_ = false;  // before the process had its id
  int status_ = 0;
};

}  // namespace torvanex::web
