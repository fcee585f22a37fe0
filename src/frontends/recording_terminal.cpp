// Recording a game as it is played.
#include "frontends/recording_terminal.hpp"

#include <unistd.h>

#include <algorithm>

#include "frontends/game_record.hpp"
#include "frontends/tty_pace.hpp"
#include "system/file_size_limit.hpp"
#include "system/whole_file.hpp"

namespace torvanex {

namespace {

constexpr std::chrono::seconds sync_every{1};

}  // namespace

RecordingTerminal::RecordingTerminal(Terminal& played_on, int record_fd, RecordingStart start)
    : played_on_(played_on),
      record_fd_(record_fd),
      start_(Clock::now() - std::chrono::milliseconds(start.played_ms)),
      durable_(start.durable) {
  if (!start.continues) append(record_beginning(start.version));
}

int RecordingTerminal::poll_key() {
  sync_when_due();
  return record_key(played_on_.poll_key());
}

Terminal::PolledKeys RecordingTerminal::poll_key_within(int polls) {
  sync_when_due();
  const PolledKeys polled = played_on_.poll_key_within(polls);
  empty_polls_ += polled.empty_polls;
  if (polled.key != no_key) record_key(polled.key);
  return polled;
}

// A wait that would outlast the sync due meanwhile polls until it is due, then syncs.
int RecordingTerminal::wait_key() {
  sync_when_due();
  if (!synced_) {
    const auto due = synced_at_ + sync_every - Clock::now();
    const auto polls = std::max<Clock::rep>(1, due / tty_pace::poll_wait + 1);
    const int key = played_on_.poll_key_within(int(std::min<Clock::rep>(polls, 1000))).key;
    if (key != no_key) return record_key(key);
    sync();
  }
  return record_key(played_on_.wait_key());
}

int RecordingTerminal::record_key(int key) {
  if (key == no_key) {
    ++empty_polls_;
    return key;
  }
  const auto since_start = Clock::now() - start_;
  const auto at_ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
  append(key_line({at_ms, key, empty_polls_}));
  empty_polls_ = 0;
  return key;
}

std::uint32_t RecordingTerminal::record_seed(std::uint32_t seed) {
  append(seed_line(seed));
  return seed;
}

void RecordingTerminal::record_start() { append(start_line); }

void RecordingTerminal::record_end() {
  append(end_line);
  sync();
}

// Straight to the file, unbuffered: what was played is kept whatever ends the program. A
// record that can no longer be written does not stop the game: the first failure is kept to be
// told when the game ends, and nothing more is written, so the record holds no gaps.
void RecordingTerminal::append(std::string_view line) {
  if (record_fd_ < 0 || !failure_.empty()) return;
  const FileSizeLimitAsError size_limit;
  if (const Result<void> written = write_all(record_fd_, line); !written) failure_ = written.why();
  synced_ = false;
}

void RecordingTerminal::sync_when_due() {
  if (durable_ && !synced_ && Clock::now() - synced_at_ >= sync_every) sync();
}

void RecordingTerminal::sync() {
  if (!durable_ || synced_ || record_fd_ < 0) return;
  // The answer to the last key is on the screen before the disk is waited for.
  played_on_.show_now();
  ::fdatasync(record_fd_);
  synced_ = true;
  synced_at_ = Clock::now();
}

}  // namespace torvanex
