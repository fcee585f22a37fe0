// The almanac and the hall of fame on a real (pseudo) terminal: "?" at the space-bar waits of the
// first year's two reports opens the almanac over the screen, the space bar brings the screen
// back as it was, and the game goes on as if it had never been opened; a game stopped after a
// year enters the hall of fame and says so once the terminal is restored, and a game with
// nowhere to keep one says that then too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"
#include "support/file_contents.hpp"

namespace {

using namespace torvanex::e2e;

struct Locale {
  const char* name;
  std::string block;  // a full block of the charts
  std::string pound;
};

class TtyAlmanac : public ::testing::TestWithParam<Locale> {};

// The screen as a player sees it: each of the 80 x 24 cells with its character and whether it
// is reversed, bold or underlined. (How tmux keeps the cells beyond a row's last character, which
// capture-pane shows, is not something a player can see.)
std::vector<std::string> visible_cells(const Tmux& tmux) {
  std::vector<std::string> rows;
  for (const std::string& line : lines_of(tmux.tmux("capture-pane -p -e -N -t 0"))) {
    std::string cells;
    std::string attributes = "---";
    int count = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\033' && i + 1 < line.size() && line[i + 1] == '[') {
        const size_t end = line.find_first_of("ABCDEFGHJKSTfmsu", i + 2);
        std::string parameters = line.substr(i + 2, end - i - 2) + ";";
        for (size_t at = 0, next; (next = parameters.find(';', at)) != std::string::npos;
             at = next + 1) {
          const std::string p = parameters.substr(at, next - at);
          if (p.empty() || p == "0") attributes = "---";
          if (p == "7") attributes[0] = 'r';
          if (p == "1") attributes[1] = 'b';
          if (p == "4") attributes[2] = 'u';
        }
        i = end;
        continue;
      }
      const bool starts_a_character = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
      if (starts_a_character) {
        cells += "|" + attributes;
        ++count;
      }
      cells += line[i];
    }
    for (; count < 80; ++count) cells += "|--- ";
    rows.push_back(cells);
  }
  rows.resize(24, "");
  return rows;
}

// Opens the almanac where the screen waits for the space bar, turns its page keys, closes it and
// checks that the screen is the one that was showing, to the attribute.
void open_and_close(const Tmux& tmux, const Locale& locale) {
  const std::vector<std::string> before = visible_cells(tmux);
  tmux.type("?");
  ASSERT_TRUE(tmux.shows(" ALMANAC   Ann MP (LABOUR)"));
  EXPECT_TRUE(tmux.shows_with_attributes(reversed(" ALMANAC   Ann MP (LABOUR)")));
  EXPECT_TRUE(tmux.shows("Rule     Ben/Bench"));
  EXPECT_NE(tmux.screen().find("$/" + locale.pound), std::string::npos);
  EXPECT_TRUE(tmux.shows(locale.block + locale.block));
  tmux.type("PNx");  // keys of a one-page almanac turn nothing
  EXPECT_TRUE(tmux.shows(" SPACE BAR: back to the game"));
  tmux.keys("Space");
  EXPECT_TRUE(eventually([&] { return visible_cells(tmux) == before; }));
  EXPECT_EQ(tmux.pane("#{cursor_flag}"), "0");  // the wait's cursor is hidden, as it was
}

TEST_P(TtyAlmanac, OpensAtTheWaitsAndPutsTheScreenBack) {
  const Locale& locale = GetParam();
  Tmux tmux(game_command() + " --record game.rec", locale.name);
  ASSERT_TRUE(open_a_new_game(tmux, "Ann"));
  open_and_close(tmux, locale);
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("SHOPPING BASKET PRICES"));
  ASSERT_TRUE(tmux.shows("Press  SPACE BAR  to continue."));
  open_and_close(tmux, locale);
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("Enter PREFIX of tax to change (1-6), or  H  for HELP)."));

  // Played back as a script, the record (which holds the "?" the waits took, not the page's
  // keys) writes exactly the stream of the same game typed without the almanac, from the end of
  // the load-or-new prompt on (the prompt is written again at every poll the player let pass).
  const std::string replayed = run("cd " + shell_quoted(tmux.folder()) + " && " +
                                   shell_quoted(game) + " --replay game.rec < /dev/null");
  const std::string typed = run("printf '  Ann\\r1y  ' | " + shell_quoted(game) + seed);
  const std::string from = "If you need instructions";
  ASSERT_NE(typed.find(from), std::string::npos);
  ASSERT_NE(replayed.find(from), std::string::npos);
  EXPECT_TRUE(replayed.substr(replayed.find(from)) == typed.substr(typed.find(from)));
}

// A year played, then the game told to stop: the government of one year takes first place, and
// the shell's screen says so under the game's last screen once the terminal is given back.
TEST(TtyHallOfFame, AGameStoppedAfterAYearEntersIt) {
  Tmux tmux("sh");
  tmux.type(shell_quoted(game) + seed + "; echo status=$?");
  tmux.keys("Enter");
  ASSERT_TRUE(open_a_new_game(tmux, "Ann"));
  for (const char* next : {"SHOPPING BASKET PRICES", "TAXES", "BENEFITS", "REFORM OPPORTUNITIES"})
    ASSERT_TRUE(tmux.answer(" ", next)) << next;
  ASSERT_TRUE(tmux.answer(" ", "Y/N"));
  ASSERT_TRUE(tmux.answer("N", "Year  2"));
  const int game_pid = child_of(tmux.pane_pid());
  ASSERT_GT(game_pid, 0);
  ::kill(game_pid, SIGTERM);
  ASSERT_TRUE(tmux.shows("status=143"));
  EXPECT_TRUE(tmux.shows("Your government entered the hall of fame at number 1."));

  const std::string folder = tmux.folder() + "/data/torvanex";
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  const std::string scores = torvanex::testing_support::file_contents(folder + "/scores");
  EXPECT_EQ(scores.rfind("TORVANEX HALL OF FAME 1\n1\t0\t1\t", 0), 0u) << scores;
  EXPECT_NE(scores.find("\tAnn\tLABOUR\tleft office\n"), std::string::npos) << scores;
}

// With no home for a hall of fame, the game says so where the player can read it: on the shell's
// screen once the terminal is given back, not under the game's first screen, which wipes it.
TEST(TtyHallOfFame, WithNoHomeTheGameSaysSoOnceItIsOver) {
  Tmux tmux("sh");
  tmux.type("unset HOME XDG_DATA_HOME; " + shell_quoted(game) + seed + "; echo status=$?");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  const int game_pid = child_of(tmux.pane_pid());
  ASSERT_GT(game_pid, 0);
  ::kill(game_pid, SIGTERM);
  ASSERT_TRUE(tmux.shows("status=143"));
  EXPECT_TRUE(tmux.shows("torvanex: no hall of fame: neither XDG_DATA_HOME nor HOME is an"));
}

INSTANTIATE_TEST_SUITE_P(Locales, TtyAlmanac,
                         ::testing::Values(Locale{"C.UTF-8", "█", "£"}, Locale{"C", "#", "#"}),
                         [](const auto& info) {
                           return std::string(info.param.pound == "#" ? "Ascii" : "Utf8");
                         });

}  // namespace
