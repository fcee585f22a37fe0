// The file a journaled game keeps: opened for this game alone, read whole and checked before
// the game resumes from it.
#pragma once

#include <string>

#include "frontends/game_record.hpp"
#include "system/result.hpp"

namespace torvanex {

struct OpenedJournal {
  int fd = -1;        // open for appending and locked
  GameRecord record;  // what it holds (nothing yet for a new or empty file)
};

// Opens the journal at `path` (made, private to the player, when it is not there), locks it
// against another game resuming it at the same time, and reads it. A journal of a version other
// than `version`, one that does not read as a record, or one whose game ended for good is
// refused, the file untouched: the why says so.
Result<OpenedJournal> open_journal(const std::string& path, const std::string& version);

}  // namespace torvanex
