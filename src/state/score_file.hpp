// The file that keeps the hall of fame, shared by every game that ends on this account (and,
// with a file of its own, by every player of a web server): locked while it changes, written
// whole or not at all, and set aside when it is damaged.
#pragma once

#include <string>
#include <vector>

#include "state/hall_of_fame.hpp"
#include "system/result.hpp"

namespace torvanex {

// The most a hall of fame file may hold: ten entries take a few kilobytes at most.
inline constexpr size_t max_score_file_bytes = 16 * 1024;

// $XDG_DATA_HOME/torvanex/scores, or ~/.local/share/torvanex/scores when XDG_DATA_HOME is not
// an absolute path; or why not, when there is no home to put it in.
Result<std::string> default_score_file();

class ScoreFile {
 public:
  // The hall of fame in `path`. `own_directory`: the folder it lives in belongs to the game and
  // is made (private to the player) when it is not there yet.
  ScoreFile(std::string path, bool own_directory);
  ScoreFile(const ScoreFile&) = delete;
  ScoreFile& operator=(const ScoreFile&) = delete;

  // Enters a government that has ended, under the lock, and returns its place (1 to 10), 0 when
  // it did not get in, or -1 when the file could not be written. Each line to say on stderr
  // (a damaged file set aside, a file that cannot be written) is added to `notes`.
  int enter(const HallOfFameEntry& entry, std::vector<std::string>& notes);

  // The hall of fame as it stands, best first; an unreadable file reads as an empty one, with
  // a line in `notes`.
  std::vector<HallOfFameEntry> read(std::vector<std::string>& notes);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool own_directory_;
};

}  // namespace torvanex
