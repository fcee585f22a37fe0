// Scripted play over plain file descriptors.
#include "terminal/stream_terminal.hpp"

#include <unistd.h>

#include <cerrno>

#include "terminal/exit_status.hpp"

namespace torvanex {

StreamTerminal::~StreamTerminal() { flush(); }

void StreamTerminal::write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= 4096) flush();
}

// A key is only asked for when the game waits, so everything written so far goes out first.
int StreamTerminal::poll_key() {
  flush();
  if (output_gone_) throw InputEnded(exit_input_ended, "the output has gone");
  unsigned char byte = 0;
  for (;;) {
    const ssize_t got = ::read(input_fd_, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    throw InputEnded(exit_input_ended);
  }
}

void StreamTerminal::flush() {
  size_t sent = 0;
  while (sent < pending_.size()) {
    const ssize_t n = ::write(output_fd_, pending_.data() + sent, pending_.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {  // the reader has gone: nothing more can be shown, so the game stops
      output_gone_ = true;
      break;
    }
    sent += static_cast<size_t>(n);
  }
  pending_.clear();
}

}  // namespace torvanex
