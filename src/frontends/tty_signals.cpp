// Signal handlers that note and wake, nothing more.
#include "frontends/tty_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace torvanex {

namespace {

// Besides SIGCONT, the signals whose default action ends the program and that no crash sends
// (those are left to the last-resort restore).
constexpr int stop_signals[] = {
    SIGINT,    SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Calls `act` with each signal caught: SIGCONT, the stop signals and the real-time signals.
template <typename Act>
void for_each_caught(Act act) {
  act(SIGCONT);
  for (int signal : stop_signals) act(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) act(signal);
}

// A signal handler can reach nothing but these.
volatile std::sig_atomic_t stop_signal_seen = 0;
volatile std::sig_atomic_t resumed_seen = 0;
int wake_write_fd = -1;

void wake() {
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = ::write(wake_write_fd, &byte, 1);
  errno = saved;
}

void on_signal(int signal) {
  if (signal == SIGCONT)
    resumed_seen = 1;
  else
    stop_signal_seen = signal;
  wake();
}

}  // namespace

TtySignals::TtySignals() {
  if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
  wake_write_fd = pipe_[1];
  stop_signal_seen = 0;
  resumed_seen = 0;
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // A signal the game was started to ignore (nohup, a background job) stays ignored.
  for_each_caught([&](int signal) {
    sigaction(signal, nullptr, &previous_[signal]);
    if (previous_[signal].sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  });
}

TtySignals::~TtySignals() {
  for_each_caught([&](int signal) { sigaction(signal, &previous_[signal], nullptr); });
  wake_write_fd = -1;
  for (int fd : pipe_)
    if (fd >= 0) ::close(fd);
}

int TtySignals::stop_signal() const { return stop_signal_seen; }

bool TtySignals::take_resumed() {
  const bool resumed = resumed_seen != 0;
  resumed_seen = 0;
  return resumed;
}

void TtySignals::drain() {
  char bytes[64];
  while (pipe_[0] >= 0 && ::read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace torvanex
