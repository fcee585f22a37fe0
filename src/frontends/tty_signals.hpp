// The signals that end or resume the game on a person's terminal. Their handlers only note the
// signal and wake the waiting loop through a pipe; the loop does the real work.
#pragma once

#include <csignal>

namespace torvanex {

class TtySignals {
 public:
  // Catches SIGCONT and every signal whose default action ends the program quietly (SIGINT,
  // SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, the real-time signals, ...); one object at a time.
  TtySignals();
  // Puts back the handlers that were there before.
  ~TtySignals();
  TtySignals(const TtySignals&) = delete;
  TtySignals& operator=(const TtySignals&) = delete;

  // Readable whenever a caught signal has come: poll it beside the keyboard.
  int wake_fd() const { return pipe_[0]; }
  // The signal that asks the game to stop (0 for none).
  int stop_signal() const;
  // Whether the game came back from a suspension since the last call.
  bool take_resumed();
  // Empties the wake-up pipe once its news has been read.
  void drain();

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction previous_[NSIG] = {};  // by signal number
};

}  // namespace torvanex
