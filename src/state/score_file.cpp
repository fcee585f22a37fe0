// The hall of fame's file: where it lives, its lock, reading it within bounds, setting a
// damaged one aside and putting a new one in place whole.
#include "state/score_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "seam/control_texts.hpp"
#include "system/file_lock.hpp"
#include "system/whole_file.hpp"

namespace torvanex {

namespace {

using std::chrono::milliseconds;

// A game that finds the file locked waits this long for the other game to finish with it.
constexpr milliseconds longest_lock_wait{3000};
constexpr int most_set_aside_names = 100;

// The path as it may be said on a terminal.
std::string said(const std::string& path) { return ctl::with_controls_shown(path); }

// The folder a path names its file in.
std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes every folder of `directory` that is not there yet, each readable by the player only.
Result<void> make_private_folders(const std::string& directory) {
  for (size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
    const std::string part = directory.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return failure(system_reason(errno));
    if (end == std::string::npos) return {};
  }
}

// Why the file gave no hall of fame.
struct UnreadScores {
  enum Kind {
    damaged,     // there, but no hall of fame this game wrote: it is set aside
    unreadable,  // it could not be read, so nothing is known of it
  };
  Kind kind;
  std::string why;
};

// What reading the file found: its hall of fame (none when there is no file), or why not.
using ScoreRead = Result<std::vector<HallOfFameEntry>, UnreadScores>;

Failure<UnreadScores> damaged(std::string why) { return {{UnreadScores::damaged, std::move(why)}}; }
Failure<UnreadScores> unreadable(std::string why) {
  return {{UnreadScores::unreadable, std::move(why)}};
}

// At most one byte more than a hall of fame may hold, so any file is read at once.
ScoreRead read_bounded(int fd) {
  std::string text;
  char buffer[4096];
  while (text.size() <= max_score_file_bytes) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return unreadable(system_reason(errno));
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  if (text.size() > max_score_file_bytes) return damaged("it is larger than a hall of fame can be");
  Result<std::vector<HallOfFameEntry>> hall = read_hall_of_fame_text(text);
  if (!hall) return damaged(hall.why());
  return std::move(*hall);
}

// The file as it stands: read (empty when it is not there), damaged or unreadable.
ScoreRead read_scores(const std::string& path) {
  FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0 && errno == ENOENT) return std::vector<HallOfFameEntry>{};
  // A file the player may not read is as good as damaged: it is set aside like one.
  if (file.fd < 0 && errno == EACCES) return damaged(system_reason(errno));
  if (file.fd < 0) return unreadable(system_reason(errno));
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) return unreadable(system_reason(errno));
  if (!S_ISREG(status.st_mode)) return damaged("it is not a file");
  return read_bounded(file.fd);
}

// "PATH.damaged-YYYYMMDDTHHMMSS", with a number after it if a file of that name is there.
std::string set_aside_name(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local);
  const std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  struct stat status {};
  for (int n = 1; n < most_set_aside_names && ::lstat(name.c_str(), &status) == 0; ++n)
    name = base + "." + std::to_string(n);
  return name;
}

// Moves a damaged file out of the way, so that nothing of it is lost and a new one can begin.
void set_aside(const std::string& path, const std::string& why, std::vector<std::string>& notes) {
  const std::string name = set_aside_name(path);
  std::string what = "it has been set aside as " + said(name) + " and a new one begun";
  if (::rename(path.c_str(), name.c_str()) != 0)
    what = "it could not be set aside (" + system_reason(errno) + ")";
  notes.push_back("torvanex: the hall of fame " + said(path) + " could not be read (" + why +
                  "); " + what + ".");
}

// The new hall of fame in place of the old, kept private to the player.
Result<void> replace_file(const std::string& path, std::string_view text) {
  return put_whole_file(path, path + ".XXXXXX", text, 0600, folder_of(path));
}

}  // namespace

Result<std::string> default_score_file() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/')
    return std::string(data_home) + "/torvanex/scores";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/torvanex/scores";
  return failure("neither XDG_DATA_HOME nor HOME is an absolute path");
}

ScoreFile::ScoreFile(std::string path, bool own_directory)
    : path_(std::move(path)), own_directory_(own_directory) {}

int ScoreFile::enter(const HallOfFameEntry& entry, std::vector<std::string>& notes) {
  const std::string cannot = "torvanex: the hall of fame " + said(path_) + " could not be ";
  if (own_directory_) {
    if (const Result<void> made = make_private_folders(folder_of(path_)); !made) {
      notes.push_back(cannot + "made (" + made.why() + ").");
      return -1;
    }
  }
  const FileLock lock(path_ + ".lock", longest_lock_wait);
  if (!lock.held()) {
    // A lock still held when the wait runs out is another game's that has not let go.
    const int error = lock.error();
    notes.push_back(cannot + "locked (" +
                    (error == EWOULDBLOCK ? std::string("another game held it too long")
                                          : system_reason(error)) +
                    ").");
    return -1;
  }
  const ScoreRead scores = read_scores(path_);
  if (!scores && scores.why().kind == UnreadScores::unreadable) {
    notes.push_back(cannot + "read (" + scores.why().why + ").");
    return -1;
  }
  if (!scores) set_aside(path_, scores.why().why, notes);
  std::vector<HallOfFameEntry> hall = scores ? *scores : std::vector<HallOfFameEntry>{};
  const int place = enter_hall_of_fame(hall, entry);
  if (place == 0) return 0;
  if (const Result<void> written = replace_file(path_, hall_of_fame_text(hall)); !written) {
    notes.push_back(cannot + "written (" + written.why() + ").");
    return -1;
  }
  return place;
}

std::vector<HallOfFameEntry> ScoreFile::read(std::vector<std::string>& notes) {
  ScoreRead scores = read_scores(path_);
  if (scores) return std::move(*scores);
  notes.push_back("torvanex: the hall of fame " + said(path_) + " could not be read (" +
                  scores.why().why + ").");
  return {};
}

}  // namespace torvanex
