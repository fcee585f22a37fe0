// The election on a real (pseudo) terminal: the count climbs on the screen as it is paced, keys
// typed during it wait for the result, and Ctrl-C during it ends the game like anywhere else.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "e2e/tmux_session.hpp"

namespace {

using namespace torvanex::e2e;

// A first term of seed 1 whose four budgets spend 1000 on each reform, typed during the title
// pause and taken in order: the year-5 election follows, and it is won.
const std::string reforming_year = "    11000\r21000\r31000\r41000\r51000\r N";
const std::string to_the_election =
    "  Ann\r1y" + reforming_year + reforming_year + reforming_year + reforming_year + "  ";

// The game with seed 1; the shell writes down how it ended.
std::string game_with_status() {
  return "sh -c '" + shell_quoted(game) + " --seed 1; echo $? > status'";
}

std::string status_of(const Tmux& tmux) {
  std::string status;
  eventually([&] {
    std::ifstream in(tmux.folder() + "/status");
    return static_cast<bool>(in >> status);
  });
  return status;
}

// The "Total seats declared" row as it stands.
std::string total_row(const Tmux& tmux) { return tmux.row(18); }

TEST(TtyElection, TheCountClimbsAndKeysTypedDuringItWaitForTheResult) {
  Tmux tmux(game_with_status());
  ASSERT_TRUE(tmux.shows("TORVANEX"));
  tmux.type(to_the_election);
  ASSERT_TRUE(tmux.shows("ELECTION NIGHT", milliseconds(60000)));
  // The table is written again every five seats, about 20 ms apart: the totals are seen to climb.
  std::set<std::string> totals;
  EXPECT_TRUE(eventually([&] {
    const std::string row = total_row(tmux);
    if (row.find("Total seats declared") != std::string::npos) totals.insert(row);
    return totals.size() >= 3;
  }));
  tmux.type(" ");  // typed while the count goes on: the banner's space bar
  // The banner waits for the space bar that is already there: the menu follows at once.
  ASSERT_TRUE(tmux.shows("Do you wish to:"));
  tmux.type("2");
  EXPECT_EQ(status_of(tmux), "0");  // no ORVALE on the PATH of the test: a plain end
}

TEST(TtyElection, CtrlCDuringTheCountEndsTheGame) {
  Tmux tmux("sh");
  tmux.type(shell_quoted(game) + " --seed 1; echo status=$?");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.shows("TORVANEX"));
  tmux.type(to_the_election);
  ASSERT_TRUE(tmux.shows("Total seats declared", milliseconds(60000)));
  tmux.keys("C-c");
  EXPECT_TRUE(tmux.shows("status=130"));
}

}  // namespace
