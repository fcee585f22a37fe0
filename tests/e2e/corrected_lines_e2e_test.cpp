// Lines corrected again and again on a real (pseudo) terminal: the screen shows only what the
// line holds, on the row where it was begun, with the cursor right after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/tmux_session.hpp"

namespace {

using namespace torvanex::e2e;

// `keys` (tmux key names) `times` times, sent in one go.
std::string keys_times(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys + " ";
  return all;
}

// The row the cursor stands on and its column, once the screen shows `text` there.
bool cursor_after(const Tmux& tmux, const std::string& text) {
  return eventually([&] {
    const int row = std::atoi(tmux.pane("#{cursor_y}").c_str());
    const int column = std::atoi(tmux.pane("#{cursor_x}").c_str());
    const std::string line = tmux.row(row);
    return column >= int(text.size()) && line.substr(0, std::size_t(column)).ends_with(text) &&
           line.find_first_not_of(' ', std::size_t(column)) == std::string::npos &&
           tmux.row(row + 1).find_first_not_of(' ') == std::string::npos;
  });
}

TEST(TtyCorrectedLines, ANameCorrectedAHundredTimesStaysOnItsRow) {
  Tmux tmux(game_command());
  ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
  ASSERT_TRUE(tmux.answer(" ", "If you need instructions type"));
  ASSERT_TRUE(tmux.answer(" ", "PLEASE ENTER YOUR NAME"));
  tmux.keys(keys_times("a BSpace", 100) + "A n n");
  EXPECT_TRUE(cursor_after(tmux, " Ann")) << tmux.screen();
  ASSERT_TRUE(tmux.answer("\r", "Press appropriate number (1-4)"));
}

TEST(TtyCorrectedLines, ARateRefusedTwentyTimesIsTypedOnItsRow) {
  Tmux tmux(game_command());
  ASSERT_TRUE(open_a_new_game(tmux));
  ASSERT_TRUE(tmux.answer(" ", "SHOPPING BASKET PRICES"));
  ASSERT_TRUE(tmux.answer(" ", "Enter PREFIX of tax to change"));
  tmux.keys("1");
  tmux.keys(keys_times("a b c Enter", 20) + "3 5");
  EXPECT_TRUE(cursor_after(tmux, "? 35")) << tmux.screen();
  EXPECT_TRUE(tmux.answer("\r", "1. Income tax..................... 35.0 %")) << tmux.screen();
}

}  // namespace
