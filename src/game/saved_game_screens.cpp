// Saving and restoring a game: the load screen, the file name rules and the messages of the
// saved-game error handling.
#include "game/saved_game_screens.hpp"

#include <algorithm>
#include <vector>

#include "seam/control_texts.hpp"
#include "shared_screens/screen_elements.hpp"
#include "state/faults.hpp"
#include "state/saved_field_domains.hpp"
#include "state/saved_game_text.hpp"
#include "state/saved_history_text.hpp"

namespace torvanex {

namespace {

// A name from outside the game as it may be shown: a control character would drive the
// terminal, so each one is shown as "?".
std::string shown(std::string_view name) { return ctl::with_controls_shown(name); }

// Every name of the directory in byte order, five to a row in 16-character columns; a longer
// name is followed by one blank.
void list_names(Output& out, SaveDirectory& directory) {
  std::vector<std::string> names = directory.names();
  std::sort(names.begin(), names.end());
  for (size_t i = 0; i < names.size(); ++i) {
    out.text(shown(names[i]));
    out.blanks(names[i].size() < 16 ? 16 - static_cast<int>(names[i].size()) : 1);
    if (i % 5 == 4 || i + 1 == names.size()) out.new_line();
  }
}

// The rule of 80 double lines breaks after its 77th at width 80 when it follows the row-8
// position; the heading is then written over its start.
void show_load_screen(Console& con, SaveDirectory& directory) {
  // clang-format off
  con.row8(); con.run(ctl::double_horizontal, 80); con.new_line();
  con.new_line();
  con.row8(); con.text("The following files are available:- "); con.new_line();
  con.new_line();
  list_names(con, directory);
  con.run(ctl::double_horizontal, 80); con.new_line();
  con.text("Please enter a FILE name (maximum 8 characters) which is shown on the list"); con.new_line();
  con.cursor_on(); con.new_line();
  // clang-format on
}

// No such file: the message, then the screen is cleared for the load-or-new prompt. A file that
// is there but cannot be opened says first why, as a failed save does.
void ask_for_valid_file(Console& con, const std::string& reason) {
  con.new_line();
  if (!reason.empty()) {
    con.text("The game could not be loaded (" + shown(reason) + ").");
    con.new_line();
  }
  con.text(ctl::reverse_on);
  con.text("Please try again, using valid files with ");
  con.reverse("extension .TVX ");
  con.new_line();
  con.pause(pause_counts::message);
  con.clear();
}

// A message on a line of its own, held for the message pause.
void say_and_pause(Console& con, const std::string& message) {
  con.text(message);
  con.new_line();
  con.pause(pause_counts::message);
}

// Reads the file's fields into `s`; a file that cannot be read or lacks a field hands over,
// naming the file; one whose counters are out of range is invalid data.
void restore(const Result<std::string, ReadFailure>& file, const std::string& file_name,
             GameState& s) {
  if (!file)
    throw GameFault(FaultKind::other, file_name + " could not be read (" + file.why().reason + ")");
  if (const Result<void> read = read_saved_game_text(*file, s); !read)
    throw GameFault(FaultKind::other, file_name + ": " + read.why());
  // A counter or flag the game could never reach is invalid data, as a divisor of 0 is.
  if (const std::string field = field_out_of_range(s); !field.empty())
    throw GameFault(FaultKind::division_by_zero, file_name + ": " + field + " is out of range");
  s.history = read_saved_history(*file);
}

}  // namespace

bool save_game(Console& con, GameState& s, SaveDirectory& directory) {
  s.fault_policy = FaultPolicy::raise;
  if (!is_valid_base_name(s.file_name)) {
    say_and_pause(con, "Too many characters, use a maximum of 8 please");
    return false;
  }
  // The old save stays as it was unless the whole new one is written. The history follows the
  // game's eleven lines.
  const std::string file = saved_game_text(s) + saved_history_text(s.history);
  if (const Result<void> written = directory.write_file(s.file_name + ".TVX", file); !written) {
    say_and_pause(con, "The game could not be saved (" + shown(written.why()) + ").");
    return false;
  }
  return true;
}

bool load_game(Console& con, GameState& s, SaveDirectory& directory) {
  show_load_screen(con, directory);
  s.file_name = con.read_text("above which carries the extension .TVX  then press <CR>.");
  s.fault_policy = FaultPolicy::raise;
  const Result<std::string, ReadFailure> file = read_saved_game_file(directory, s.file_name);
  if (!file && file.why().kind == ReadFailure::cannot_open) {
    ask_for_valid_file(con, file.why().reason);
    return false;
  }
  restore(file, s.file_name + ".TVX", s);
  return true;
}

void show_invalid_data_and_wait(Console& con) {
  con.reverse("Invalid data in file.");
  con.new_line();
  wait_for_space(con);
}

}  // namespace torvanex
