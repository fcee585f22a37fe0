// The terminal of scripted play: the stream goes to stdout unchanged and each byte of stdin is
// one key. Nothing waits on a clock, so the output never depends on timing.
#pragma once

#include <cstddef>
#include <string>

#include "seam/terminal.hpp"

namespace torvanex {

class StreamTerminal : public Terminal {
 public:
  StreamTerminal(int input_fd, int output_fd);
  ~StreamTerminal() override;

  void write(std::string_view bytes) override;
  int poll_key() override;
  int wait_key() override { return poll_key(); }
  void discard_waiting_key() override {}
  void pause(int) override {}
  void pace_step() override {}
  // Sends what is still held and gives back the keys read ahead, so that a program started
  // next on the same input finds them.
  void release() override;

 private:
  void flush();
  // Reads the next keys: from a file, many at once (it never makes the game wait); from a pipe
  // or a device, one, so that no key meant for another program is taken.
  void read_keys();

  int input_fd_;
  int output_fd_;
  bool input_is_file_;
  std::string pending_;
  bool output_gone_ = false;
  char keys_[4096];
  size_t next_key_ = 0;  // keys_[next_key_, keys_read_) are read but not yet taken
  size_t keys_read_ = 0;
};

}  // namespace torvanex
