// One game: the game's program started in a pseudo-terminal of its own, in the player's
// directory, with a minimal environment and resource limits.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "system/result.hpp"

namespace torvanex::web {

struct GameProcess {
  pid_t pid = -1;        // also its session and process group
  int terminal_fd = -1;  // the pseudo-terminal's controlling side, closed on exec
};

// The journal a game keeps: resumed and journaled on, or abandoned (ended for good, unseen).
struct JournalUse {
  std::filesystem::path path;  // absolute, as the game runs elsewhere
  bool abandon = false;
};

// Starts `program --no-handover --in-browser --score-file SCORE_FILE --resume JOURNAL` (or
// `--abandon JOURNAL`) in an 80 x 24 pseudo-terminal with `directory` as its working directory
// and home; nothing of the server's environment or open files reaches it. `score_file` is
// absolute, as the game runs elsewhere. Or why not, with errno set to the reason, when it cannot
// be started.
Result<GameProcess> start_game(const std::filesystem::path& program,
                               const std::filesystem::path& directory,
                               const std::filesystem::path& score_file, const JournalUse& journal);

// Sends `signal` to the game's whole process group.
void signal_game(pid_t pid, int signal);

// Sets the terminal to 80 x 24 again and asks the game to paint its whole screen.
void ask_for_repaint(pid_t pid, int terminal_fd);

}  // namespace torvanex::web
