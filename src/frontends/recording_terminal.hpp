// A terminal that keeps a record of the game played on another one: every seeding and every
// key the game takes, each line written out at once so that a crash or a hang-up keeps it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "seam/terminal.hpp"

namespace torvanex {

// How a record is begun.
struct RecordingStart {
  // The record goes on from one already in the file (nothing is written first), whose last key
  // came `played_ms` into the game.
  bool continues = false;
  std::int64_t played_ms = 0;
  // Each wait for a key that follows new lines first has them reach the disk (fdatasync), at
  // most once a second, so that a crash of the machine loses at most the last second; the
  // screen is shown before the disk is waited for.
  bool durable = false;
  // The game's version, named by a new record.
  std::string version;
};

class RecordingTerminal : public Terminal {
 public:
  // Records into the open file `record_fd`, which the caller keeps and closes.
  RecordingTerminal(Terminal& played_on, int record_fd, RecordingStart start = {});

  void write(std::string_view bytes) override { played_on_.write(bytes); }
  int poll_key() override;
  // Polls slept through count as the empty polls they stand for.
  PolledKeys poll_key_within(int polls) override;
  int wait_key() override;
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
  // Records that the game starts (again).
  void record_start();
  // Records that the program ends for good, and has the record reach the disk.
  void record_end();
  // Why the record could not be written whole (the system's reason), or "" when it was.
  const std::string& failure() const { return failure_; }

 private:
  using Clock = std::chrono::steady_clock;

  // Writes down a key the game took (or counts an empty poll) and passes it on.
  int record_key(int key);
  void append(std::string_view line);
  // A durable record's new lines reach the disk when the last sync is a second old.
  void sync_when_due();
  void sync();

  Terminal& played_on_;
  int record_fd_;
  Clock::time_point start_;
  std::int64_t empty_polls_ = 0;
  std::string failure_;
  bool durable_;
  bool synced_ = true;  // every line written has reached the disk
  Clock::time_point synced_at_{};
};

}  // namespace torvanex
