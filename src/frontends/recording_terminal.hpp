// A terminal that keeps a record of the game played on another one: every seeding and every
// key the game takes, each line written out at once so that a crash or a hang-up keeps it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "seam/terminal.hpp"

namespace torvanex {

class RecordingTerminal : public Terminal {
 public:
  // Records into the open file `record_fd`, which the caller keeps and closes.
  RecordingTerminal(Terminal& played_on, int record_fd);

  void write(std::string_view bytes) override { played_on_.write(bytes); }
  int poll_key() override { return record_key(played_on_.poll_key()); }
  // Polls slept through count as the empty polls they stand for.
  PolledKeys poll_key_within(int polls) override {
    const PolledKeys polled = played_on_.poll_key_within(polls);
    empty_polls_ += polled.empty_polls;
    if (polled.key != no_key) record_key(polled.key);
    return polled;
  }
  int wait_key() override { return record_key(played_on_.wait_key()); }
  void discard_waiting_key() override { played_on_.discard_waiting_key(); }
  void pause(int counts) override { played_on_.pause(counts); }
  void pace_step() override { played_on_.pace_step(); }
  void release() override { played_on_.release(); }
  // The almanac's pages and their keys are the player's own: they are not in the record.
  bool shows_pages() const override { return played_on_.shows_pages(); }
  int show_page(std::string_view page) override { return played_on_.show_page(page); }
  void close_page() override { played_on_.close_page(); }
  void set_page_source(std::function<std::string()> source) override {
    played_on_.set_page_source(std::move(source));
  }

  // Records a seeding and gives the seed back unchanged.
  std::uint32_t record_seed(std::uint32_t seed);
  // Why the record could not be written whole (the system's reason), or "" when it was.
  const std::string& failure() const { return failure_; }

 private:
  // Writes down a key the game took (or counts an empty poll) and passes it on.
  int record_key(int key);
  void append(const std::string& line);

  Terminal& played_on_;
  int record_fd_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::int64_t empty_polls_ = 0;
  std::string failure_;
};

}  // namespace torvanex
