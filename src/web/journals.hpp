// The journals of the players' games, kept out of the players' own folders (whose names the
// game's load screen lists): DATA/journals/<the player's folder name>/ holds the game's journal
// (game.journal), the lock that the server whose game runs holds (lock), and the journals set
// aside once their game is over (game.journal.KIND-YYYYMMDDTHHMMSS), until they expire.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvanex::web {

// The lock on one player's journal, held for as long as this lives. Open file description locks
// (F_OFD_SETLK): any other holder, on this server or another sharing the data folder, conflicts.
// The lock file has two places to hold: the server's, held while it looks at the journal and
// starts its game (this lock), and the game's, which the running game holds itself (so that
// the server keeps no descriptor for it). A journal is free when both are.
class JournalLock {
 public:
  explicit JournalLock(int fd) : fd_(fd) {}
  JournalLock(JournalLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  JournalLock& operator=(JournalLock&& other) noexcept;
  JournalLock(const JournalLock&) = delete;
  JournalLock& operator=(const JournalLock&) = delete;
  ~JournalLock();

 private:
  int fd_;
};

// Where in the lock file the server's lock and the game's are: a byte each.
inline constexpr off_t server_lock_byte = 0;
inline constexpr off_t game_lock_byte = 1;

// What a player's journal holds, once it has been looked at.
enum class JournalState {
  none,       // no journal: a new game begins one
  fresh,      // a journal without a key yet
  resumable,  // a game to go on with
};

class Journals {
 public:
  // The journals under `data`; the folder is made when a journal first needs it.
  explicit Journals(const std::filesystem::path& data);

  // The journal of the player whose folder is named `player`.
  std::filesystem::path journal_of(const std::string& player) const;
  // Takes the lock of the player's journal, making their folder of journals when needed;
  // nothing when another server holds it or a game runs on it. Throws std::system_error when it
  // cannot be made or opened.
  std::optional<JournalLock> lock(const std::string& player) const;
  // The lock file of the player's journal, whose game's place a running game holds.
  std::filesystem::path lock_of(const std::string& player) const;
  // Looks at the player's journal: one that cannot be resumed (damaged, of another version,
  // too large) is set aside as damaged, and one whose game ended as finished; `why` says what
  // was found, for the log.
  JournalState examine(const std::string& player, std::string& why) const;
  // After its game: a journal without a key is removed, one whose game ended is set aside.
  void tidy_after_game(const std::string& player) const;
  // Takes away the player's folder of journals when it holds nothing but its lock, which the
  // caller holds: a visit that left no journal leaves no folder either.
  void remove_if_empty(const std::string& player) const;
  // Ends the player's journal for good: one without a key is removed, one that cannot be read
  // is set aside as damaged, and any other is set aside as abandoned. The path it now has when
  // its game is still to be ended (and its government entered in the hall of fame).
  std::optional<std::filesystem::path> abandon(const std::string& player) const;
  // Sets the player's journal aside as `kind`; the path it now has, or nothing when there was
  // none or it could not be renamed.
  std::optional<std::filesystem::path> set_aside(const std::string& player,
                                                 std::string_view kind) const;
  // The players whose journal has not changed for `days` days; journals set aside that long ago
  // are removed meanwhile.
  std::vector<std::string> expired(double days) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace torvanex::web
