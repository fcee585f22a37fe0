// What the end-to-end tests share: a private tmux server at 80 x 24 running the real game, and
// waits that poll until their text shows or a deadline passes.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/deadline.hpp"
#include "support/scratch_folder.hpp"
#include "support/shell_command.hpp"

namespace torvanex::e2e {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

inline constexpr milliseconds deadline{8000};
inline const std::string game = TORVANEX_BINARY;

using testing_support::shell_quoted;

// Runs a shell command and returns what it printed on standard output.
inline std::string run(const std::string& command) {
  return testing_support::run_shell(command, testing_support::ErrorsTo::test_log).out;
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Polls `done` until it holds or `limit` passes.
inline bool eventually(const std::function<bool()>& done, milliseconds limit = deadline) {
  return testing_support::eventually(done, limit);
}

struct ProcessStat {
  char state = '?';
  int parent = 0;
};

// The state and the parent of a process, from /proc; false once it has gone.
inline bool read_stat(int pid, ProcessStat& stat) {
  // Plain reads: a process that goes while it is read is just gone, not an exception.
  std::string text;
  if (FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
    char buffer[1024];
    text.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
    std::fclose(file);
  }
  const size_t name_end = text.rfind(')');  // the name may hold blanks and brackets
  if (name_end == std::string::npos || name_end + 2 >= text.size()) return false;
  std::istringstream rest(text.substr(name_end + 2));
  return static_cast<bool>(rest >> stat.state >> stat.parent);
}

// The process of `pid` has ended (gone, or a zombie waiting for its parent).
inline bool process_ended(int pid) {
  ProcessStat stat;
  return !read_stat(pid, stat) || stat.state == 'Z';
}

// A live process whose parent is `parent`, or 0.
inline int child_of(int parent) {
  int found = 0;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return 0;
  while (dirent* entry = ::readdir(proc)) {
    const int pid = std::atoi(entry->d_name);
    ProcessStat stat;
    if (pid > 0 && read_stat(pid, stat) && stat.parent == parent && stat.state != 'Z') found = pid;
  }
  ::closedir(proc);
  return found;
}

// A private tmux server with one pane of 80 x 24 running `command`; the server goes with it.
class Tmux {
 public:
  Tmux(const std::string& command, const std::string& locale = "C.UTF-8") {
    static int count = 0;
    name_ = "torvanex-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
    // A game that ends in the pane enters the hall of fame of the test's own folder, never the
    // one of whoever runs the tests.
    tmux("new-session -d -x 80 -y 24 -c " + shell_quoted(folder()) + " -e LANG=" + locale +
         " -e LC_ALL=" + locale + " -e XDG_DATA_HOME=" + shell_quoted(folder() + "/data") + " " +
         shell_quoted(command));
  }
  // The game is let end before its folder goes: one that is hung up on still enters its
  // government in the hall of fame there.
  ~Tmux() {
    const std::string socket = pane("#{socket_path}");
    const int shell = pane_pid();
    const int child = shell > 0 ? child_of(shell) : 0;
    tmux("kill-server");
    if (!socket.empty()) ::unlink(socket.c_str());
    eventually([&] { return process_ended(shell) && (child == 0 || process_ended(child)); },
               milliseconds(3000));
  }

  std::string tmux(const std::string& arguments) const {
    return run("tmux -L " + shell_quoted(name_) + " -f /dev/null " + arguments + " 2>/dev/null");
  }
  void keys(const std::string& keys) const { tmux("send-keys -t 0 " + keys); }
  void type(const std::string& text) const { tmux("send-keys -t 0 -l " + shell_quoted(text)); }
  std::string screen() const { return tmux("capture-pane -p -t 0"); }
  std::string screen_with_attributes() const { return tmux("capture-pane -p -e -t 0"); }
  std::vector<std::string> rows() const { return lines_of(screen()); }
  std::string row(int r) const {
    const std::vector<std::string> all = rows();
    return r < static_cast<int>(all.size()) ? all[static_cast<size_t>(r)] : "";
  }
  std::string pane(const std::string& format) const {
    std::string value = tmux("display-message -p -t 0 " + shell_quoted(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  int pane_pid() const { return std::atoi(pane("#{pane_pid}").c_str()); }
  void resize(int width, int height) const {
    tmux("resize-window -t 0 -x " + std::to_string(width) + " -y " + std::to_string(height));
  }
  bool shows(const std::string& text, milliseconds limit = deadline) const {
    return eventually([&] { return screen().find(text) != std::string::npos; }, limit);
  }
  // The first of `texts` that does not show within the deadline, or "" when they all do.
  std::string missing(std::initializer_list<std::string> texts) const {
    for (const std::string& text : texts)
      if (!shows(text)) return text;
    return "";
  }
  // As `shows`, in the screen with its attributes written in (see `reversed`).
  bool shows_with_attributes(const std::string& text, milliseconds limit = deadline) const {
    return eventually([&] { return screen_with_attributes().find(text) != std::string::npos; },
                      limit);
  }
  // Types `text` as the player would, then waits until `then_shows` is on the screen.
  bool answer(const std::string& text, const std::string& then_shows,
              milliseconds limit = deadline) const {
    type(text);
    return shows(then_shows, limit);
  }
  const std::string& folder() const { return folder_.path(); }

 private:
  std::string name_;
  testing_support::ScratchFolder folder_{"torvanex-e2e"};
};

// `text` in reverse video, as capture-pane -e writes it. A row's trailing blanks are left out,
// reversed or not, so a reversed text at the end of a row is looked for without its last blank.
inline std::string reversed(const std::string& text) { return "\033[7m" + text; }

inline std::string repeated(const std::string& glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

// Seed 2 draws a first wait limit of 54966, so the load-or-new prompt waits for the player for
// many minutes (seed 1's limit of 11 would take the load path by itself within 40 ms).
inline const std::string seed = " --seed 2";

inline std::string game_command() { return "exec " + shell_quoted(game) + seed; }

// Opens a new game from the load-or-new prompt to the end of the country profile: no saved
// game, no instructions, the name typed as `name_keys` (tmux key names, so "Anne BSpace a"
// types a correction), then the party key and "y". False as soon as a screen does not come.
inline bool open_a_new_game(const Tmux& tmux, const std::string& name_keys = "Chancellor",
                            const std::string& party_key = "1") {
  struct Step {
    std::string keys, then_shows;
  };
  const Step steps[] = {{"Space", "If you need instructions type"},
                        {"Space", "PLEASE ENTER YOUR NAME"},
                        {name_keys + " Enter", "Press appropriate number (1-4)"},
                        {party_key, "Is this correct? Y/N"},
                        {"y", "Press  SPACE BAR  to continue."}};
  if (!tmux.shows("If you wish to load a previously saved game")) return false;
  for (const Step& step : steps) {
    tmux.keys(step.keys);
    if (!tmux.shows(step.then_shows)) return false;
  }
  return true;
}

// A saved game in the last year of its second term, popular enough that seed 4 wins the
// election held at once (law and order has broken down).
inline void write_winning_save(const std::string& folder) {
  std::ofstream(folder + "/GAME.TVX", std::ios::binary)
      << " LABOUR , CONSERVATIVE , LIBERAL , SOCIAL DEMOCRAT ,Ann\r\n"
         " .3  .5  .6  4  .8  2  6.5  34  28  0  1 \r\n"
         " 2  0  .1  0  1.35  0  0  2 \r\n"
         " 0  0  100  0  132000  3 \r\n"
         " 0  0  55  10  12  1000 \r\n"
         " 102  8350  4500  4000  144  25 \r\n"
         " .5  3  .7  83000  0 \r\n"
         " 128000  70  0  100  68.5  .2  0  0  0  0  0  5 \r\n"
         " 0  0  0  0 \r\n"
         " 0  0  0 \r\n"
         " .15  10 \r\n";
}

inline const std::string winning_seed = " --seed 4";

// From the pane's shell, `command` (which runs the game with the winning seed) restores that
// game and wins its election: the end-of-term menu shows.
inline void come_to_the_end_of_term_menu(const Tmux& tmux, const std::string& command) {
  write_winning_save(tmux.folder());
  tmux.type(command);
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  ASSERT_TRUE(tmux.answer("Y", "The following files are available:-"));
  ASSERT_TRUE(tmux.answer("GAME\r", "COUNTRY PROFILE"));
  ASSERT_TRUE(tmux.answer(" ", "SHOPPING BASKET PRICES"));
  tmux.type(" ");
  ASSERT_TRUE(tmux.shows("Total seats declared.....650", milliseconds(20000)));
  ASSERT_TRUE(tmux.answer(" ", "Please press 1 - 3"));
}

}  // namespace torvanex::e2e
