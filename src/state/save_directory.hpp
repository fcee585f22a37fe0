// The directory that holds the saved games: the one place the game touches the file system, with
// the real current directory behind it in play and an in-memory directory in tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "system/result.hpp"

namespace torvanex {

// The most a saved game may hold. A game takes about 400 bytes; anything longer is not one, and
// reading stops there so that no file or device can hold the game up or fill its memory.
constexpr size_t max_saved_game_bytes = 64 * 1024;

// Why reading a file gave no bytes.
struct ReadFailure {
  enum Kind {
    cannot_open,  // no such file (`reason` is empty), or one that cannot be opened
    failed,       // there, but not a file, too large, or reading it went wrong
  };
  Kind kind = cannot_open;
  std::string reason;
};

// No such file, or (with a reason) one that cannot be opened.
inline Failure<ReadFailure> cannot_open(std::string reason = "") {
  return {{ReadFailure::cannot_open, std::move(reason)}};
}
// A file that is there but could not be read whole, for `reason`.
inline Failure<ReadFailure> read_failed(std::string reason) {
  return {{ReadFailure::failed, std::move(reason)}};
}

// Where saved games are kept. Implemented by CurrentSaveDirectory (the directory the game was
// started in) and, for tests, MemorySaveDirectory.
class SaveDirectory {
 public:
  SaveDirectory() = default;
  SaveDirectory(const SaveDirectory&) = delete;
  SaveDirectory& operator=(const SaveDirectory&) = delete;
  virtual ~SaveDirectory() = default;

  // The names of every entry except "." and "..", in no particular order.
  virtual std::vector<std::string> names() = 0;
  // The whole of the file `name`, which must be a file of at most max_saved_game_bytes.
  virtual Result<std::string, ReadFailure> read_file(const std::string& name) = 0;
  // Puts `contents` in the file `name` so that it is either the whole new file or the old one
  // untouched; when it could not, the system's reason.
  virtual Result<void> write_file(const std::string& name, std::string_view contents) = 0;
  // Where the saves are, as a player would look for them.
  virtual std::string where() { return "the current directory"; }
};

// The directory the program was started in.
class CurrentSaveDirectory : public SaveDirectory {
 public:
  // Every entry of ".", read with readdir; an unreadable directory lists nothing.
  std::vector<std::string> names() override;
  // Reads only a regular file, and never more than one byte past the limit, so a pipe, a
  // device or a huge file named like a save cannot hang the game.
  Result<std::string, ReadFailure> read_file(const std::string& name) override;
  // Writes a temporary file beside the old one, syncs it and renames it into place; the new
  // file takes the old one's permissions, and temporary files that an interrupted save of the
  // same name left behind (their writer gone) are removed first. A file-size limit is a failed
  // write ("File too large"), not the end of the program.
  Result<void> write_file(const std::string& name, std::string_view contents) override;
  // The directory's absolute path.
  std::string where() override;
};

// A base name a saved game may have: 1 to 8 characters of codes 33 to 126, none of them "/" or
// "\", so the name can never reach outside the directory.
bool is_valid_base_name(std::string_view base_name);

// The file of the saved game called `base_name`: "BASE.TVX" itself when it is there, otherwise
// the one file whose name matches it with letters of either case.
Result<std::string, ReadFailure> read_saved_game_file(SaveDirectory& directory,
                                                      const std::string& base_name);

}  // namespace torvanex
