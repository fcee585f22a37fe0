// The players' journals: their lock, what they hold, and setting them aside.
#include "web/journals.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include "frontends/game_record.hpp"
#include "game/version.hpp"
#include "system/file_lock.hpp"
#include "web/private_folder.hpp"

namespace torvanex::web {

namespace fs = std::filesystem;

namespace {

constexpr const char* journal_name = "game.journal";
constexpr const char* lock_name = "lock";
// A game writes no file larger than its file-size limit (4 MiB): a journal far larger is not one.
constexpr std::uintmax_t longest_journal = 16 << 20;

// The time now as YYYYMMDDTHHMMSS, in UTC, for the name of a journal set aside.
std::string time_suffix() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
  return text;
}

// Why a journal cannot be resumed, or "" when it can.
std::string unresumable(const GameRecord& record) {
  if (!record.version.empty() && record.version != version())
    return "it was written by another version of the game";
  return "";
}

}  // namespace

JournalLock& JournalLock::operator=(JournalLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

JournalLock::~JournalLock() {
  if (fd_ >= 0) ::close(fd_);
}

Journals::Journals(const fs::path& data) : folder_(data / "journals") {}

fs::path Journals::journal_of(const std::string& player) const {
  return folder_ / player / journal_name;
}

fs::path Journals::lock_of(const std::string& player) const { return folder_ / player / lock_name; }

std::optional<JournalLock> Journals::lock(const std::string& player) const {
  const fs::path folder = folder_ / player;
  for (const fs::path& made : {folder_, folder}) make_private_folder(made);
  const fs::path path = lock_of(player);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw system_error("cannot open " + path.string());
  JournalLock held(fd);
  // The server's place first, then the game's, which is let go at once: a game still running
  // (its server gone, or another's) holds it.
  const bool free = lock_byte(fd, server_lock_byte) && lock_byte(fd, game_lock_byte);
  if (!free && errno != EAGAIN && errno != EACCES)
    throw system_error("cannot lock " + path.string());
  if (!free) return std::nullopt;
  if (!unlock_byte(fd, game_lock_byte)) throw system_error("cannot unlock " + path.string());
  // A lock file taken away (with its empty folder, by the server that held it) just after this
  // one opened it locks nothing: whoever comes next makes a new one.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) throw system_error("cannot look at " + path.string());
  if (opened.st_nlink == 0) return std::nullopt;
  return held;
}

JournalState Journals::examine(const std::string& player, std::string& why) const {
  const fs::path path = journal_of(player);
  std::error_code error;
  const auto status = fs::symlink_status(path, error);
  if (!fs::exists(status)) return JournalState::none;
  std::optional<GameRecord> record;
  if (!fs::is_regular_file(status) || fs::file_size(path, error) > longest_journal) {
    why = "it is not a journal a game could write";
  } else if (Result<GameRecord> read = read_game_record_file(path)) {
    record = std::move(*read);
  } else {
    why = read.why();
  }
  if (record && record->ended) {
    why = "its game had ended";
    set_aside(player, "finished");
    return JournalState::none;
  }
  if (record) why = unresumable(*record);
  if (!record || !why.empty()) {
    set_aside(player, "damaged");
    return JournalState::none;
  }
  return record->keys.empty() ? JournalState::fresh : JournalState::resumable;
}

void Journals::remove_if_empty(const std::string& player) const {
  const fs::path folder = folder_ / player;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().filename() != lock_name) return;
  if (error) return;
  // Unlinked while its lock is held: a server that opens it meanwhile makes a new one.
  fs::remove(folder / lock_name, error);
  ::rmdir(folder.c_str());
}

void Journals::tidy_after_game(const std::string& player) const {
  const fs::path path = journal_of(player);
  const Result<GameRecord> record = read_game_record_file(path);
  if (!record) return;  // none, or damaged: looked at again when the player comes back
  std::error_code ignored;
  if (record->ended)
    set_aside(player, "finished");
  else if (record->keys.empty())
    fs::remove(path, ignored);  // a visit that never pressed a key leaves nothing behind
}

std::optional<fs::path> Journals::abandon(const std::string& player) const {
  const fs::path path = journal_of(player);
  const Result<GameRecord> record = read_game_record_file(path);
  if (record && record->keys.empty()) {
    std::error_code ignored;
    fs::remove(path, ignored);
    return std::nullopt;
  }
  const auto aside = set_aside(player, record ? "abandoned" : "damaged");
  return record ? aside : std::nullopt;
}

std::optional<fs::path> Journals::set_aside(const std::string& player,
                                            std::string_view kind) const {
  const fs::path path = journal_of(player);
  fs::path aside = path;
  aside += "." + std::string(kind) + "-" + time_suffix();
  for (int n = 2; fs::exists(aside); ++n) {
    aside = path;
    aside += "." + std::string(kind) + "-" + time_suffix() + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
  return aside;
}

std::vector<std::string> Journals::expired(double days) const {
  std::vector<std::string> players;
  const auto oldest = fs::file_time_type::clock::now() -
                      std::chrono::duration_cast<fs::file_time_type::duration>(
                          std::chrono::duration<double, std::ratio<86400>>(days));
  std::error_code error;
  for (const auto& folder : fs::directory_iterator(folder_, error)) {
    std::error_code ignored;
    if (!folder.is_directory(ignored)) continue;
    for (const auto& file : fs::directory_iterator(folder.path(), ignored)) {
      const std::string name = file.path().filename().string();
      const auto changed = file.last_write_time(ignored);
      if (ignored || changed >= oldest || name == lock_name) continue;
      if (name == journal_name)
        players.push_back(folder.path().filename().string());
      else if (name.starts_with(std::string(journal_name) + "."))
        fs::remove(file.path(), ignored);
    }
  }
  return players;
}

}  // namespace torvanex::web
