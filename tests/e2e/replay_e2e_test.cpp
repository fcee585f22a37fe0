// A game recorded on a real terminal and played back: scripted at once, and in a terminal at
// the pace it was played, each showing what the player saw.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"
#include "frontends/screen_model.hpp"
#include "frontends/tty_glyphs.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace torvanex::e2e;

// The rows a plain ASCII terminal shows for a stream, without their trailing blanks.
std::vector<std::string> ascii_rows(const std::string& stream) {
  torvanex::ScreenModel screen;
  screen.feed(stream);
  std::vector<std::string> rows;
  for (int r = 0; r < torvanex::ScreenModel::rows; ++r) {
    std::string row;
    for (unsigned char byte : screen.text(r)) row += torvanex::ascii_glyph(byte);
    rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::vector<std::string> trimmed(std::vector<std::string> rows) {
  for (std::string& row : rows) row = row.substr(0, row.find_last_not_of(' ') + 1);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Plays a new game without a seed, recorded, to the country profile; returns its screen. The
// seeds come from the clock and from the time taken at the first prompt. A clock second whose
// first limit is low takes the load path by itself within a few polls, before the space bar can
// come; such a start is tried again.
std::vector<std::string> record_a_game(const std::string& record) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    Tmux tmux("exec " + shell_quoted(game) + " --record " + shell_quoted(record), "C");
    if (open_a_new_game(tmux, "Anne BSpace a", "2")) return trimmed(tmux.rows());
  }
  ADD_FAILURE() << "no recorded game reached the country profile in three starts";
  return {};
}

TEST(Replay, AGameRecordedInATerminalPlaysBackAsItWasSeen) {
  const torvanex::testing_support::ScratchFolder folder("torvanex-replay");
  const std::string record = folder / "game.rec";
  const std::vector<std::string> seen = record_a_game(record);
  ASSERT_GT(seen.size(), 20u);
  EXPECT_NE(seen[1].find("Right Honourable Anna MP"), std::string::npos);

  // Scripted, at once: the same screen, then the record ends.
  const std::string stream =
      run(shell_quoted(game) + " --replay " + shell_quoted(record) + " </dev/null");
  EXPECT_EQ(ascii_rows(stream), seen);

  // In a terminal, at the recorded pace; the last screen stays until a key.
  Tmux replay("exec " + shell_quoted(game) + " --replay " + shell_quoted(record), "C");
  ASSERT_TRUE(replay.shows("Press  SPACE BAR  to continue.", milliseconds(15000)));
  EXPECT_EQ(trimmed(replay.rows()), seen);
  const int pid = replay.pane_pid();  // the game itself: the pane runs it with exec
  replay.keys("x");
  EXPECT_TRUE(eventually([&] { return process_ended(pid); }));
}

TEST(Replay, QEndsAReplayInATerminal) {
  const torvanex::testing_support::ScratchFolder folder("torvanex-replay");
  const std::string record = folder / "game.rec";
  run("printf 'torvanex record 1\\nseed 2\\nkey 60000 32 0\\n' > " + shell_quoted(record));
  Tmux replay("sh -c '" + game + " --replay " + record + "; echo status=$?; sleep 30'", "C");
  ASSERT_TRUE(replay.shows("If you wish to load a previously saved game"));
  replay.keys("q");
  EXPECT_TRUE(replay.shows("status=0"));
}

// A replay that would wait a year, counting empty polls or waiting for a key's time, and a way
// to end it: each ends at once with its status and gives the shell its terminal back as it was.
struct LongReplay {
  const char* name;
  const char* event;  // the record's one key
  const char* keys;   // pressed by the watcher, or
  int signal;         // sent to the game
  int exit_status;
};

void PrintTo(const LongReplay& c, std::ostream* os) { *os << c.name; }

class ReplayEnds : public ::testing::TestWithParam<LongReplay> {};

TEST_P(ReplayEnds, AtOnceWhenAskedHoweverLongItWouldWait) {
  const LongReplay& c = GetParam();
  Tmux tmux("sh");
  tmux.type("printf 'torvanex record 1\\nseed 2\\n" + std::string(c.event) +
            "\\n' > game.rec; stty -a > before; " + shell_quoted(game) + " --replay game.rec");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  const int game_pid = child_of(tmux.pane_pid());
  ASSERT_GT(game_pid, 0);
  if (c.signal != 0)
    ::kill(game_pid, c.signal);
  else
    tmux.keys(c.keys);
  ASSERT_TRUE(eventually([&] { return process_ended(game_pid); }, milliseconds(1000)));
  tmux.type("echo status=$?; stty -a > after; echo stty-$(cmp -s before after && echo same)");
  tmux.keys("Enter");
  EXPECT_TRUE(tmux.shows("status=" + std::to_string(c.exit_status)));
  EXPECT_TRUE(tmux.shows("stty-same")) << tmux.screen();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, ReplayEnds, ::testing::Values(
    LongReplay{"PollsQ",      "key 0 32 3153600000", "q",    0,       0},
    LongReplay{"PollsCtrlC",  "key 0 32 3153600000", "C-c",  0,       130},
    LongReplay{"PollsTerm",   "key 0 32 3153600000", "",     SIGTERM, 143},
    LongReplay{"PollsHangUp", "key 0 32 3153600000", "",     SIGHUP,  129},
    LongReplay{"PollsQuit",   "key 0 32 3153600000", "",     SIGQUIT, 131},
    LongReplay{"TimeQ",       "key 31536000000 32 0", "q",   0,       0},
    LongReplay{"TimeInt",     "key 31536000000 32 0", "",    SIGINT,  130}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
