// Opening a journal to resume.
#include "frontends/journal_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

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

Result<OpenedJournal> open_journal(const std::string& path, const std::string& version) {
  const std::string shown = ctl::with_controls_shown(path);
  FileHandle file(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  if (file.fd < 0) return failure(shown + ": " + system_reason(errno));
  if (lock_within(file.fd, journal_lock_wait, journal_lock_retry) != 0)
    return failure(shown + " is being played by another game");
  Result<GameRecord> record = read_game_record_file(path);
  if (!record && ::lseek(file.fd, 0, SEEK_END) == 0) record = GameRecord{};  // nothing in it yet
  const std::string error = record ? not_resumable(*record, version) : record.why();
  if (!error.empty()) return failure(shown + " cannot be resumed: " + error);
  return OpenedJournal{std::exchange(file.fd, -1), std::move(*record)};  // open from now on
}

}  // namespace torvanex
