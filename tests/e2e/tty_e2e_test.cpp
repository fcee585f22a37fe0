// The real game on a real (pseudo) terminal: a private tmux server at 80 x 24 types the keys,
// and what tmux shows is what a player sees. Every wait polls until its text shows or a
// deadline passes.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace {

using namespace torvanex::e2e;

// A count the kernel keeps for a process: the sum of the numbers on the lines of
// /proc/PID/`file` that start with one of `keys` ("syscw" in io; the context switches in status).
long kernel_count(int pid, const std::string& file, const std::vector<std::string>& keys) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  long total = 0;
  for (std::string line; std::getline(in, line);)
    for (const std::string& key : keys)
      if (line.rfind(key + ":", 0) == 0) total += std::atol(line.c_str() + key.size() + 1);
  return total;
}

long write_calls(int pid) { return kernel_count(pid, "io", {"syscw"}); }

long wake_ups(int pid) {
  return kernel_count(pid, "status", {"voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"});
}

// The process is not woken once in a third of a second.
bool sleeps_through_a_stretch(int pid) {
  const long before = wake_ups(pid);
  std::this_thread::sleep_for(milliseconds(300));
  return wake_ups(pid) == before;
}

// What the locale decides: code page 437 and the pound sign as Unicode, or plain ASCII.
struct Glyphs {
  const char* locale;
  std::string frame_top, frame_bottom, frame_side;
  std::string box_top_left, box_horizontal, box_top_right, box_side;
  std::string pound;
};

void PrintTo(const Glyphs& glyphs, std::ostream* os) { *os << "LANG=" << glyphs.locale; }

class TtyScreens : public ::testing::TestWithParam<Glyphs> {};

TEST_P(TtyScreens, FromTheTitleToTheCountryProfileAndTheBasket) {
  const Glyphs& g = GetParam();
  Tmux tmux(game_command(), g.locale);

  // The frame's last row is painted last: once it shows, the whole title is there.
  ASSERT_TRUE(tmux.shows(g.frame_side + repeated(g.frame_bottom, 77) + g.frame_side));
  EXPECT_EQ(tmux.row(2), g.frame_side + repeated(g.frame_top, 77) + g.frame_side);
  EXPECT_EQ(tmux.row(8).substr(0, g.frame_side.size() + 38),
            g.frame_side + std::string(28, ' ') + " TORVANEX ");
  EXPECT_EQ(tmux.row(12), g.frame_side + repeated(g.frame_bottom, 77) + g.frame_side);
  EXPECT_NE(tmux.screen_with_attributes().find("\033[1m TORVANEX "), std::string::npos);
  EXPECT_EQ(tmux.pane("#{cursor_flag} #{alternate_on}"), "0 1");

  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  EXPECT_EQ(tmux.row(19), std::string(18, ' ') + "If you wish to load a previously saved game");
  EXPECT_NE(tmux.screen_with_attributes().find("\033[7m 'Y' "), std::string::npos);

  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("If you need instructions type"));
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("PLEASE ENTER YOUR NAME"));
  EXPECT_TRUE(eventually([&] { return tmux.pane("#{cursor_flag}") == "1"; }));

  tmux.type("Chancellor");
  ASSERT_TRUE(tmux.shows(" Chancellor"));
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("WHICH PARTY DO YOU WISH TO REPRESENT ?"));
  ASSERT_TRUE(tmux.shows("Press appropriate number (1-4)"));
  EXPECT_NE(tmux.screen().find("1.  LABOUR"), std::string::npos);
  EXPECT_NE(tmux.screen().find("4.  LIBERAL"), std::string::npos);

  tmux.keys("x 1");  // keys the party list does not take change nothing
  ASSERT_TRUE(tmux.shows("You have chosen the   LABOUR   Party. Is this correct? Y/N"));
  EXPECT_NE(tmux.screen_with_attributes().find("\033[4m"), std::string::npos);  // highlight

  tmux.keys("y");
  ASSERT_TRUE(tmux.shows("Right Honourable Chancellor MP ( LABOUR )"));
  ASSERT_TRUE(tmux.shows("COUNTRY PROFILE"));
  ASSERT_TRUE(tmux.shows("Press  SPACE BAR  to continue."));  // the profile's last row
  const std::vector<std::string> panel = tmux.rows();
  ASSERT_GE(panel.size(), 7u);
  EXPECT_EQ(panel[2], g.box_top_left + repeated(g.box_horizontal, 76) + g.box_top_right);
  EXPECT_EQ(panel[3].substr(0, g.box_side.size()), g.box_side);
  EXPECT_NE(tmux.screen().find("Exchange Rate ($/" + g.pound + ")  1.48"), std::string::npos);
  EXPECT_NE(tmux.screen().find("939,000 Companies"), std::string::npos);

  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("SHOPPING BASKET PRICES"));
  EXPECT_TRUE(tmux.shows("Petrol per gallon.................... " + g.pound + "  1.60"));
}

// One Budget Day played through: the tax help, a rate typed and corrected with Backspace, a
// benefit, a reform, and "N" at the review, which ends the year.
TEST_P(TtyScreens, ABudgetYearPlayedThrough) {
  const Glyphs& g = GetParam();
  Tmux tmux(game_command(), g.locale);
  ASSERT_TRUE(open_a_new_game(tmux));
  ASSERT_TRUE(tmux.shows("COUNTRY PROFILE"));
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("SHOPPING BASKET PRICES"));
  tmux.keys("Space");

  ASSERT_TRUE(tmux.shows("Enter PREFIX of tax to change (1-6), or  H  for HELP)."));
  EXPECT_EQ(tmux.row(9), std::string(32, ' ') + " **  TAXES **");
  EXPECT_NE(tmux.screen().find("4. Tobacco tax.................. " + g.pound + "  0.60"),
            std::string::npos);
  tmux.keys("H");
  ASSERT_TRUE(tmux.shows("You may only see this information once per year"));
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("GUIDE TO TAXATION CHANGES"));
  ASSERT_TRUE(tmux.shows("Excise duties.(1p)................." + g.pound));
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("Enter PREFIX of tax to change (1-6)."));
  tmux.keys("1");
  ASSERT_TRUE(tmux.shows("for category 1 then <CR> ?"));
  tmux.type("288");
  ASSERT_TRUE(tmux.shows("<CR> ? 288"));
  tmux.keys("BSpace");
  ASSERT_TRUE(eventually([&] { return tmux.screen().find("<CR> ? 288") == std::string::npos; }));
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("1. Income tax..................... 28.0 %"));
  tmux.keys("Space");

  ASSERT_TRUE(tmux.shows("Enter PREFIX of BENEFIT  to change(1-3), or  H  for HELP."));
  tmux.keys("2");
  ASSERT_TRUE(tmux.shows("for category 2 then press <CR> ?"));
  tmux.type("49");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("2. Old Age Pension.............." + g.pound + "  49.00"));
  tmux.keys("Space");

  ASSERT_TRUE(tmux.shows("Enter PREFIX number of reform to change"));
  tmux.keys("1");
  ASSERT_TRUE(tmux.shows("allocate to category 1 ?"));
  tmux.type("400.6");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("Total         401 M."));
  EXPECT_NE(
      tmux.screen().find("1. Improve Health Service................. " + g.pound + "     400 M."),
      std::string::npos);
  tmux.keys("Space");

  ASSERT_TRUE(tmux.shows("PROPOSED CHANGES FOR YEAR  1 , TERM  1 ."));
  ASSERT_TRUE(tmux.shows("Press 'Y/N'"));
  EXPECT_NE(tmux.screen().find("Income tax........ 28.0 %"), std::string::npos);
  EXPECT_NE(tmux.screen().find("Old Age Pension...." + g.pound + " 49.00"), std::string::npos);
  tmux.keys("n");
  ASSERT_TRUE(tmux.shows("COUNTRY PROFILE"));
  EXPECT_TRUE(tmux.shows("Year  2"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, TtyScreens, ::testing::Values(
    Glyphs{"C.UTF-8", "▀", "▄", "█", "╔", "═", "╗", "║", "£"},
    Glyphs{"C",       "#", "#", "#", "+", "-", "+", "|", "#"}),
    [](const auto& info) { return std::string(info.param.pound == "#" ? "Ascii" : "Utf8"); });
// clang-format on

// Each key below changes the screen, and the new screen comes in a single write() however much
// of it changed, so it never arrives in pieces over a slow link.
TEST(TtyFrames, EachScreenReachesTheTerminalInOneWrite) {
  Tmux tmux(game_command());
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  const int pid = tmux.pane_pid();
  struct Step {
    const char* key;
    const char* shows;
  };
  const Step steps[] = {{"Space", "If you need instructions type"},
                        {"Space", "PLEASE ENTER YOUR NAME"},
                        {"C", " C"},
                        {"Enter", "WHICH PARTY DO YOU WISH TO REPRESENT ?"},
                        {"1", "Is this correct? Y/N"},
                        {"y", "Popularity Rating"}};
  for (const Step& step : steps) {
    const long before = write_calls(pid);
    tmux.keys(step.key);
    ASSERT_TRUE(tmux.shows(step.shows)) << step.shows;
    EXPECT_EQ(write_calls(pid) - before, 1) << step.shows;
  }
}

// Waiting for the name, the space bar or a menu key, the game sleeps until a key comes: over a
// stretch of a third of a second it is not woken once.
TEST(TtyWaits, AWaitThatCountsNothingNeverWakesByItself) {
  Tmux tmux(game_command());
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  const int pid = tmux.pane_pid();
  const auto asleep = [pid] { return sleeps_through_a_stretch(pid); };
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("If you need instructions type"));
  EXPECT_TRUE(eventually(asleep));
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("PLEASE ENTER YOUR NAME"));
  EXPECT_TRUE(eventually(asleep));
  tmux.type("Chancellor");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("WHICH PARTY DO YOU WISH TO REPRESENT ?"));
  tmux.type("1y");
  ASSERT_TRUE(tmux.shows("SPACE BAR"));
  EXPECT_TRUE(eventually(asleep));
  tmux.keys("Space");  // a key still wakes it at once
  EXPECT_TRUE(tmux.shows("SHOPPING BASKET PRICES"));
}

// The load-or-new prompt counts while it waits, yet sleeps until a key comes or the count would
// take the load path (with seed 2 many minutes away): a third of a second without a wake-up.
TEST(TtyWaits, TheLoadOrNewPromptSleepsWhileItCounts) {
  Tmux tmux(game_command());
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  const int pid = tmux.pane_pid();
  EXPECT_TRUE(eventually([pid] { return sleeps_through_a_stretch(pid); }));
  tmux.keys("Space");  // a key still wakes it at once
  EXPECT_TRUE(tmux.shows("If you need instructions type"));
}

TEST(TtyWindow, ATooSmallWindowShowsANoticeAndDropsKeysUntilItGrowsAgain) {
  Tmux tmux(game_command());
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));

  tmux.resize(60, 20);
  ASSERT_TRUE(tmux.shows("Please make the window at least 80 x 24 (now 60 x 20)"));
  EXPECT_EQ(tmux.screen().find("If you wish to load"), std::string::npos);
  tmux.keys("Space");  // would answer the prompt if it were passed on
  tmux.resize(70, 20);
  ASSERT_TRUE(tmux.shows("Please make the window at least 80 x 24 (now 70 x 20)"));

  tmux.resize(80, 24);
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  EXPECT_FALSE(tmux.shows("If you need instructions", milliseconds(500)));

  // A larger window shows the game in its top left corner.
  tmux.resize(100, 30);
  ASSERT_TRUE(eventually([&] { return tmux.pane("#{window_width}") == "100"; }));
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  EXPECT_EQ(tmux.row(19), std::string(18, ' ') + "If you wish to load a previously saved game");

  tmux.keys("Space");
  EXPECT_TRUE(tmux.shows("If you need instructions type"));
}

TEST(TtyKeys, KeysPressedDuringTheTitlePauseWaitInOrder) {
  Tmux tmux(game_command());
  ASSERT_TRUE(tmux.shows("TORVANEX"));
  tmux.keys("Space Space");  // the load-or-new prompt, then the instructions prompt
  tmux.type("PM");
  ASSERT_TRUE(tmux.shows("PLEASE ENTER YOUR NAME"));
  EXPECT_TRUE(tmux.shows(" PM"));
}

TEST(TtySuspend, ComesBackFromCtrlZWithTheWholeScreenDrawnAgain) {
  Tmux tmux("sh -i");
  tmux.type(shell_quoted(game) + seed);
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));

  tmux.keys("C-z");
  ASSERT_TRUE(tmux.shows("Stopped"));
  EXPECT_EQ(tmux.pane("#{cursor_flag} #{alternate_on}"), "1 0");

  tmux.type("fg");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  EXPECT_TRUE(tmux.shows("press  'Y'  otherwise press the  SPACE BAR"));
  EXPECT_EQ(tmux.pane("#{alternate_on}"), "1");
  tmux.keys("Space");
  EXPECT_TRUE(tmux.shows("If you need instructions type"));
}

TEST(TtyHangUp, TheGameEndsWithinASecondWhenItsTerminalGoesAway) {
  // The wrapper ignores SIGHUP, so the game must see the dead terminal for itself; the
  // shell writes down how it ended.
  Tmux tmux("sh -c 'trap \"\" HUP; " + shell_quoted(game) + seed + "; echo $? > status'");
  tmux.tmux("new-window -d 'sleep 60'");  // keeps the server up when the pane goes
  ASSERT_TRUE(tmux.shows("TORVANEX"));
  const int game_pid = child_of(tmux.pane_pid());
  ASSERT_GT(game_pid, 0);

  tmux.tmux("kill-pane -t :0.0");
  EXPECT_TRUE(eventually([&] { return process_ended(game_pid); }, milliseconds(1000)));
  std::string status;
  EXPECT_TRUE(eventually([&] {
    std::ifstream in(tmux.folder() + "/status");
    return static_cast<bool>(in >> status);
  }));
  EXPECT_TRUE(status == "1" || status == "129") << status;
}

// Ways the game can be stopped from outside, and the status its shell then sees.
struct Interruption {
  const char* name;
  const char* keys;  // sent from the keyboard, or
  int signal;        // sent to the game's process
  int exit_status;
};

void PrintTo(const Interruption& how, std::ostream* os) { *os << how.name; }

class TtyInterrupted : public ::testing::TestWithParam<Interruption> {};

TEST_P(TtyInterrupted, GivesTheShellBackItsTerminalAsItWas) {
  const Interruption& how = GetParam();
  Tmux tmux("sh");
  tmux.type("stty -a > before; " + shell_quoted(game) + seed);
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("TORVANEX"));
  EXPECT_EQ(tmux.pane("#{cursor_flag} #{alternate_on}"), "0 1");
  const int game_pid = child_of(tmux.pane_pid());
  ASSERT_GT(game_pid, 0);

  if (how.signal != 0)
    ::kill(game_pid, how.signal);
  else
    tmux.keys(how.keys);
  ASSERT_TRUE(eventually([&] { return process_ended(game_pid); }, milliseconds(2000)));

  tmux.type("echo status=$?; stty -a > after; echo stty-$(cmp -s before after && echo same)");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("status=" + std::to_string(how.exit_status)));
  EXPECT_TRUE(tmux.shows("stty-same")) << tmux.screen();
  EXPECT_EQ(tmux.pane("#{cursor_flag} #{alternate_on}"), "1 0");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, TtyInterrupted, ::testing::Values(
    Interruption{"CtrlC",         "C-c",    0,         130},
    Interruption{"CtrlBackslash", "'C-\\'", 0,         131},
    Interruption{"Term",          "",       SIGTERM,   143},
    Interruption{"HangUp",        "",       SIGHUP,    129},
    // Every other signal that ends a program unless it is caught.
    Interruption{"User1",         "",       SIGUSR1,   138},
    Interruption{"User2",         "",       SIGUSR2,   140},
    Interruption{"Alarm",         "",       SIGALRM,   142},
    Interruption{"VirtualAlarm",  "",       SIGVTALRM, 154},
    Interruption{"Profiling",     "",       SIGPROF,   155},
    Interruption{"CpuLimit",      "",       SIGXCPU,   152},
    Interruption{"FileSizeLimit", "",       SIGXFSZ,   153},
    Interruption{"InputOutput",   "",       SIGIO,     157},
    Interruption{"PowerFailure",  "",       SIGPWR,    158},
    Interruption{"RealTime",      "",       SIGRTMIN,  128 + SIGRTMIN},
    Interruption{"RealTimeLast",  "",       SIGRTMAX,  128 + SIGRTMAX},
    // A crash or an uncaught exception (which aborts) gives the terminal back as it goes.
    Interruption{"Crash",         "",       SIGSEGV,   139},
    Interruption{"Abort",         "",       SIGABRT,   134},
    Interruption{"BadSystemCall", "",       SIGSYS,    159},
    Interruption{"Trap",          "",       SIGTRAP,   133}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A terminal that cannot place its cursor is refused before the game starts, saying why.
TEST(TtyRefused, ATerminalThatCannotPlaceItsCursorIsNotTaken) {
  Tmux tmux("sh");
  tmux.type("TERM=dumb " + shell_quoted(game) + seed + "; echo status=$?");
  tmux.keys("Enter");
  EXPECT_TRUE(tmux.shows("torvanex: this terminal cannot show the game")) << tmux.screen();
  EXPECT_TRUE(tmux.shows("status=1")) << tmux.screen();
}

// Once the terminal is given back, the shell's screen says which signal stopped the game.
TEST(TtyStopped, SaysWhichSignalStoppedIt) {
  Tmux tmux("sh");
  tmux.type(shell_quoted(game) + seed);
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("TORVANEX"));
  const int game_pid = child_of(tmux.pane_pid());
  ASSERT_GT(game_pid, 0);
  ::kill(game_pid, SIGTERM);
  ASSERT_TRUE(eventually([&] { return process_ended(game_pid); }, milliseconds(2000)));
  EXPECT_TRUE(tmux.shows("torvanex: stopped by signal 15 (Terminated)")) << tmux.screen();
}

}  // namespace
