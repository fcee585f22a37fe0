// Opening a journal to resume.
#include "frontends/journal_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "game/version.hpp"
#include "state/whole_file.hpp"
#include "terminal/control_texts.hpp"

namespace torvanex {

namespace {

// Why `record` cannot be resumed, or "".
std::string not_resumable(const GameRecord& record) {
  if (!record.version.empty() && record.version != version())
    return "it was written by version " + ctl::with_controls_shown(record.version) +
           " of the game, not " + version();
  if (record.ended) return "its game has ended for good";
  return "";
}

}  // namespace

OpenedJournal open_journal(const std::string& path) {
  OpenedJournal journal;
  const std::string shown = ctl::with_controls_shown(path);
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    journal.error = shown + ": " + system_reason(errno);
    return journal;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    journal.error = shown + " is being played by another game";
    ::close(fd);
    return journal;
  }
  std::string error;
  auto record = read_game_record_file(path, error);
  if (!record && ::lseek(fd, 0, SEEK_END) == 0) record = GameRecord{};  // nothing in it yet
  if (record) error = not_resumable(*record);
  if (!record || !error.empty()) {
    journal.error = shown + " cannot be resumed: " + error;
    ::close(fd);
    return journal;
  }
  journal.fd = fd;
  journal.record = std::move(*record);
  return journal;
}

}  // namespace torvanex
