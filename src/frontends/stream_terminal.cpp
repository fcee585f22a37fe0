// Scripted play over plain file descriptors.
#include "frontends/stream_terminal.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "seam/exit_status.hpp"
#include "system/whole_file.hpp"

namespace torvanex {

namespace {

bool is_regular_file(int fd) {
  struct stat status = {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

StreamTerminal::StreamTerminal(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd), input_is_file_(is_regular_file(input_fd)) {}

StreamTerminal::~StreamTerminal() { release(); }

void StreamTerminal::write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= 4096) flush();
}

int StreamTerminal::poll_key() {
  if (next_key_ == keys_read_) read_keys();
  if (output_gone_) throw Stop(exit_input_ended);
  return static_cast<unsigned char>(keys_[next_key_++]);
}

// The game waits for what it reads, so everything written so far goes out first. Keys read
// ahead from a file need no such care: a file is there in full, nobody answers what is shown.
void StreamTerminal::read_keys() {
  flush();
  if (output_gone_) throw Stop(exit_input_ended);
  for (;;) {
    const ssize_t got = ::read(input_fd_, keys_, input_is_file_ ? sizeof keys_ : 1);
    if (got > 0) {
      next_key_ = 0;
      keys_read_ = static_cast<size_t>(got);
      return;
    }
    if (got < 0 && errno == EINTR) continue;
    throw Stop(exit_input_ended);  // a script's keys ran out: its status says all there is
  }
}

void StreamTerminal::release() {
  flush();
  if (next_key_ < keys_read_)
    ::lseek(input_fd_, -static_cast<off_t>(keys_read_ - next_key_), SEEK_CUR);
  next_key_ = keys_read_ = 0;
}

void StreamTerminal::flush() {
  // A write that fails means the reader has gone: nothing more can be shown, so the game stops.
  if (!write_all(output_fd_, pending_)) output_gone_ = true;
  pending_.clear();
}

}  // namespace torvanex
