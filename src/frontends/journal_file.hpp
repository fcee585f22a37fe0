// The file a journaled game keeps: opened for this game alone, read whole and checked before
// the game resumes from it.
#pragma once

#include <string>

#include "frontends/game_record.hpp"

namespace torvanex {

struct OpenedJournal {
  int fd = -1;        // open for appending and locked; -1 when it could not be opened
  GameRecord record;  // what it holds (nothing yet for a new or empty file)
  std::string error;  // why it cannot be resumed, when fd is -1
};

// Opens the journal at `path` (made, private to the player, when it is not there), locks it
// against another game resuming it at the same time, and reads it. A journal of a version other
// than `version`, one that does not read as a record, or one whose game ended for good is
// refused, the file untouched.
OpenedJournal open_journal(const std::string& path, const std::string& version);

}  // namespace torvanex
