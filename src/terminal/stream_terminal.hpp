// The terminal of scripted play: the stream goes to stdout unchanged and each byte of stdin is
// one key. Nothing waits on a clock, so the output never depends on timing.
#pragma once

#include <string>

#include "terminal/terminal.hpp"

namespace torvanex {

class StreamTerminal : public Terminal {
 public:
  StreamTerminal(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}
  ~StreamTerminal() override;

  void write(std::string_view bytes) override;
  int poll_key() override;
  int wait_key() override { return poll_key(); }
  void discard_waiting_key() override {}
  void pause(int) override {}
  void pace_step() override {}
  void release() override { flush(); }

 private:
  void flush();

  int input_fd_;
  int output_fd_;
  std::string pending_;
  bool output_gone_ = false;
};

}  // namespace torvanex
