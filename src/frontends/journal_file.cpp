// Opening a journal to resume.
#include "frontends/journal_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "seam/control_texts.hpp"
#include "system/file_lock.hpp"
#include "system/whole_file.hpp"

namespace torvanex {

namespace {

// A game that has just been stopped (its server killed, say) may take a moment to end.
constexpr std::chrono::seconds journal_lock_wait{5};
constexpr std::chrono::milliseconds journal_lock_retry{10};

// Why `record` cannot be resumed, or "".
std::string not_resumable(const GameRecord& record, const std::string& version) {
  if (!record.version.empty() && record.version != version)
    return "it was written by version " + ctl::with_controls_shown(record.version) +
           " of the game, not " + version;
  if (record.ended) return "its game has ended for good";
  return "";
}

}  // namespace

OpenedJournal open_journal(const std::string& path, const std::string& version) {
  OpenedJournal journal;
  const std::string shown = ctl::with_controls_shown(path);
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    journal.error = shown + ": " + system_reason(errno);
    return journal;
  }
  if (lock_within(fd, journal_lock_wait, journal_lock_retry) != 0) {
    journal.error = shown + " is being played by another game";
    ::close(fd);
    return journal;
  }
  Result<GameRecord> record = read_game_record_file(path);
  if (!record && ::lseek(fd, 0, SEEK_END) == 0) record = GameRecord{};  // nothing in it yet
  const std::string error = record ? not_resumable(*record, version) : record.why();
  if (!error.empty()) {
    journal.error = shown + " cannot be resumed: " + error;
    ::close(fd);
    return journal;
  }
  journal.fd = fd;
  journal.record = std::move(*record);
  return journal;
}

}  // namespace torvanex
