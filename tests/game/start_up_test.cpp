// The start of a game as the player sees it: the title, the load-or-new prompt, the seeds, the
// name entry and the party list.
#include <gtest/gtest.h>

#include <string>

#include "game/driver.hpp"
#include "support/game_options.hpp"
#include "support/scripted_game.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

const std::string full_block = "\xDB";

// Plays the keys until they run out and leaves the screen as it then stands.
void play(TestTerminal& t, std::optional<std::uint32_t> seed = 1) {
  testing_support::play_until_keys_run_out(t, testing_support::game_options(seed, "12:34:56"));
}

TEST(TitleScreen, FramesTheNameInBlocks) {
  TestTerminal t;
  std::vector<std::string> rows;
  bool emphasised = false;
  t.on_pause([&](const ScreenModel& screen, int counts) {
    EXPECT_EQ(counts, 5000);
    for (int r = 0; r < ScreenModel::rows; ++r) rows.push_back(screen.trimmed(r));
    emphasised = screen.cell(8, 30).emphasis;
  });
  play(t);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], full_block + std::string(77, '\xDF') + full_block);
  for (int r : {3, 4, 5, 6, 7, 9, 10, 11})
    EXPECT_EQ(rows[r], full_block + std::string(77, ' ') + full_block) << r;
  EXPECT_EQ(rows[8],
            full_block + std::string(28, ' ') + " TORVANEX " + std::string(39, ' ') + full_block);
  EXPECT_TRUE(emphasised);
  EXPECT_EQ(rows[12], full_block + std::string(77, '\xDC') + full_block);
  EXPECT_EQ(rows[13], "");
}

TEST(LoadOrNewPrompt, IgnoresOtherKeysUntilTheSpaceBar) {
  TestTerminal t("xN1\r\x1b ");
  play(t, 2);  // a first wait limit of 54966: the prompt waits for the player
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(
      screen.trimmed(19),
      std::string(6, ' ') + "If you need instructions type  'H'  otherwise press the  SPACE BAR");
  EXPECT_TRUE(screen.reverse(19, 36));
  EXPECT_EQ(t.polls(), 7);
}

TEST(LoadOrNewPrompt, ShowsItsTwoLinesAtRows19And20) {
  TestTerminal t;
  play(t);
  EXPECT_EQ(t.screen().trimmed(19),
            std::string(18, ' ') + "If you wish to load a previously saved game");
  EXPECT_EQ(t.screen().trimmed(20),
            std::string(18, ' ') + "press  'Y'  otherwise press the  SPACE BAR");
  EXPECT_TRUE(t.screen().reverse(20, 24));
}

// Without --seed, the seed of a new game is the wait count alone: a space bar at the first poll
// gives seed 1, the game of --seed 1, whose party list starts with LABOUR.
TEST(LoadOrNewPrompt, NewGameIsSeededWithTheWaitCount) {
  for (std::optional<std::uint32_t> seed : {std::optional<std::uint32_t>(), {1u}}) {
    TestTerminal t("  Ann\r");
    play(t, seed);
    EXPECT_EQ(t.screen().trimmed(12), std::string(31, ' ') + "1.  LABOUR");
  }
}

TEST(PartySelection, AnsweringNoShowsTheSameListAgain) {
  TestTerminal t("  Ann\r2n");
  play(t);
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(screen.trimmed(9), std::string(22, ' ') + " WHICH PARTY DO YOU WISH TO REPRESENT ?");
  EXPECT_TRUE(screen.reverse(8, 22));
  EXPECT_TRUE(screen.reverse(10, 61));
  EXPECT_FALSE(screen.reverse(10, 62));
  const char* entries[] = {"1.  LABOUR", "2.  CONSERVATIVE", "3.  SOCIAL DEMOCRAT", "4.  LIBERAL"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(screen.trimmed(12 + 2 * i), std::string(31, ' ') + entries[i]) << i;
  EXPECT_EQ(screen.trimmed(20), "Press appropriate number (1-4)");
  // The first answer's confirmation stays until the next one is written over it.
  EXPECT_EQ(screen.trimmed(22), "You have chosen the   CONSERVATIVE   Party. Is this correct? Y/N");
  EXPECT_TRUE(screen.cell(22, 0).highlight);
  EXPECT_TRUE(screen.reverse(22, 20));
  EXPECT_FALSE(screen.reverse(22, 19));
}

TEST(NameEntry, ReadsTheNameInsideItsPromptBlock) {
  TestTerminal t("  Chancellor");
  play(t);
  const ScreenModel& screen = t.screen();
  EXPECT_EQ(screen.trimmed(10), std::string(29, ' ') + " PLEASE ENTER YOUR NAME");
  EXPECT_TRUE(screen.reverse(9, 29));
  EXPECT_TRUE(screen.reverse(11, 52));
  EXPECT_FALSE(screen.reverse(11, 53));
  EXPECT_EQ(screen.trimmed(14), " Chancellor");
}

}  // namespace
}  // namespace torvanex
