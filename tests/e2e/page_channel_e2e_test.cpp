// The messages a game shown in a browser sends its page, on a real (pseudo) terminal: with
// --in-browser the almanac's figures go out when a year is recorded and again whenever the
// screen is painted whole (a resize, as the web server asks for on every reconnection); without
// it, nothing but the game's screen.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.hpp"
#include "support/file_contents.hpp"

namespace {

using namespace torvanex::e2e;

constexpr const char* almanac_start = "\x1b]7337;{\"almanac\": ";

// How many almanac messages `bytes` holds, and the last of them (without its end).
struct Messages {
  int count = 0;
  std::string last;
};

Messages almanac_messages(const std::string& bytes) {
  Messages found;
  for (size_t at = bytes.find(almanac_start); at != std::string::npos;
       at = bytes.find(almanac_start, at + 1)) {
    ++found.count;
    found.last = bytes.substr(at, bytes.find('\a', at) - at);
  }
  return found;
}

// Starts `arguments` in a pane whose every byte goes to `raw` too, and plays to the first
// year's country profile.
void play_to_the_profile(Tmux& tmux, const std::string& raw) {
  tmux.tmux("pipe-pane -o -t 0 " + shell_quoted("cat >> " + shell_quoted(raw)));
  ASSERT_TRUE(open_a_new_game(tmux, "Ann", "1"));
  ASSERT_TRUE(tmux.shows("COUNTRY PROFILE"));
  ASSERT_TRUE(tmux.shows("SPACE BAR"));
}

TEST(PageChannel, TheFiguresGoOutAsAYearIsRecordedAndAgainOnAWholeRepaint) {
  Tmux tmux(game + " --in-browser --seed 300");
  const std::string raw = tmux.folder() + "/raw";
  play_to_the_profile(tmux, raw);
  std::string bytes;
  ASSERT_TRUE(eventually([&] {
    bytes = torvanex::testing_support::file_contents(raw);
    return almanac_messages(bytes).last.find("\"year\": 1,") != std::string::npos;
  })) << bytes;
  const Messages before = almanac_messages(bytes);
  EXPECT_NE(before.last.find("\"player\": \"Ann\""), std::string::npos) << before.last;
  EXPECT_NE(before.last.find("\"popularity\": 36,"), std::string::npos) << before.last;
  EXPECT_EQ(before.last.find("\"year\": 2,"), std::string::npos) << before.last;

  tmux.resize(90, 30);
  ASSERT_TRUE(eventually([&] {
    return almanac_messages(torvanex::testing_support::file_contents(raw)).count > before.count;
  }));
  EXPECT_EQ(almanac_messages(torvanex::testing_support::file_contents(raw)).last, before.last);
  EXPECT_TRUE(tmux.shows("COUNTRY PROFILE"));
}

TEST(PageChannel, AGameInATerminalSendsNone) {
  Tmux tmux(game + " --seed 300");
  const std::string raw = tmux.folder() + "/raw";
  play_to_the_profile(tmux, raw);
  tmux.resize(90, 30);
  ASSERT_TRUE(tmux.shows("COUNTRY PROFILE"));
  EXPECT_EQ(torvanex::testing_support::file_contents(raw).find("\x1b]7337;"), std::string::npos);
}

}  // namespace
