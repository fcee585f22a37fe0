// Signal handlers that note and wake, nothing more.
#include "terminal/tty_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace torvanex {

namespace {

constexpr int caught[5] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCONT};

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
  for (int i = 0; i < 5; ++i) {
    sigaction(caught[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler != SIG_IGN) sigaction(caught[i], &action, nullptr);
  }
}

TtySignals::~TtySignals() {
  for (int i = 0; i < 5; ++i) sigaction(caught[i], &previous_[i], nullptr);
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
