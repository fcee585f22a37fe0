// Recording a game as it is played.
#include "frontends/recording_terminal.hpp"

#include <unistd.h>

#include "frontends/game_record.hpp"
#include "system/file_size_limit.hpp"
#include "system/whole_file.hpp"

namespace torvanex {

RecordingTerminal::RecordingTerminal(Terminal& played_on, int record_fd)
    : played_on_(played_on), record_fd_(record_fd) {
  append(std::string(game_record_heading) + "\n");
}

int RecordingTerminal::record_key(int key) {
  if (key == no_key) {
    ++empty_polls_;
    return key;
  }
  const auto since_start = std::chrono::steady_clock::now() - start_;
  const auto at_ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
  append(key_line({at_ms, key, empty_polls_}));
  empty_polls_ = 0;
  return key;
}

std::uint32_t RecordingTerminal::record_seed(std::uint32_t seed) {
  append(seed_line(seed));
  return seed;
}

// Straight to the file, unbuffered: what was played is kept whatever ends the program. A
// record that can no longer be written does not stop the game: the first failure is kept to be
// told when the game ends, and nothing more is written, so the record holds no gaps.
void RecordingTerminal::append(const std::string& line) {
  if (record_fd_ < 0 || !failure_.empty()) return;
  const FileSizeLimitAsError size_limit;
  if (const Result<void> written = write_all(record_fd_, line); !written) failure_ = written.why();
}

}  // namespace torvanex
