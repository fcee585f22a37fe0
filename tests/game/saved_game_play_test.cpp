// Saving at the end of a term and restoring at the next start, played from key scripts: the
// restored game, files that are not there, refused names, failed writes and bad data.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/driver.hpp"
#include "game/saved_game_screens.hpp"
#include "state/saved_game_text.hpp"
#include "support/file_contents.hpp"
#include "support/game_options.hpp"
#include "support/game_states.hpp"
#include "support/memory_save_directory.hpp"
#include "support/paused_screens.hpp"
#include "support/scratch_folder.hpp"
#include "support/scripted_game.hpp"
#include "support/shell_command.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

// A new game of seed 1 played to the end of its first term: four Budget Days spending on the
// reforms, then the election won, which ends at the end-of-term menu.
using testing_support::one_term_keys;

DriverOptions options_with(std::shared_ptr<MemorySaveDirectory> saves) {
  return testing_support::game_options(1, "00:00:00", std::move(saves));
}

// Plays until the keys run out, leaving the screen as it then stands.
void play_out(TestTerminal& t, std::shared_ptr<MemorySaveDirectory> saves) {
  testing_support::play_until_keys_run_out(t, options_with(std::move(saves)));
}

bool shows(const ScreenModel& screen, int row, const std::string& text) {
  return screen.text(row).find(text) != std::string::npos;
}

using testing_support::PausedScreens;
using testing_support::trimmed_rows;

// The first screen of the next term, the country profile, is the same whether the player
// continued at the menu or saved there and loaded the game at the next start.
TEST(SavedGamePlay, ARestoredGameGoesOnAsTheSavedOneWould) {
  auto saves = std::make_shared<MemorySaveDirectory>();
  TestTerminal saving(one_term_keys + "3GAME\r");
  const ProgramExit exit = run_game(saving.out(), options_with(saves));
  EXPECT_TRUE(exit.hand_over);
  EXPECT_EQ(exit.message, "");
  EXPECT_TRUE(saving.screen().cursor_visible());
  ASSERT_EQ(saves->files().count("GAME.TVX"), 1u);

  TestTerminal loading("YGAME\r");
  play_out(loading, saves);
  const ScreenModel& restored = loading.screen();
  EXPECT_TRUE(shows(restored, 3, "Term  2"));
  EXPECT_TRUE(shows(restored, 3, "Year  1"));
  EXPECT_TRUE(shows(restored, 1, "Right Honourable Ann MP ( LABOUR )"));

  // The file keeps seven significant digits: a figure of the panel that lies on a rounding edge
  // (this game's inflation is a float just below 5 %) may show one apart. Every other row is
  // the same.
  TestTerminal continuing(one_term_keys + "1");
  play_out(continuing, std::make_shared<MemorySaveDirectory>());
  const std::vector<std::string> restored_rows = trimmed_rows(restored);
  const std::vector<std::string> continuing_rows = trimmed_rows(continuing.screen());
  ASSERT_EQ(restored_rows.size(), continuing_rows.size());
  for (size_t row = 0; row < restored_rows.size(); ++row)
    if (row < 4 || row > 6) {
      EXPECT_EQ(restored_rows[row], continuing_rows[row]) << "row " << row;
    }
}

// With seed 1 the first limit is 11.43 and the step 3.28: after four polls without "Y" or the
// space bar the count passes the limit and the load screen comes by itself.
TEST(SavedGamePlay, TheLoadScreenComesUnaskedOnceTheCountPassesTheLimit) {
  auto saves = std::make_shared<MemorySaveDirectory>();
  TestTerminal saving(one_term_keys + "3GAME\r");
  run_game(saving.out(), options_with(saves));
  TestTerminal t("xN1\rGAME\r");
  play_out(t, saves);
  EXPECT_TRUE(shows(t.screen(), 3, "Term  2"));
}

// A file that is not there, the extension typed too, a refused name: back at the prompt.
TEST(SavedGamePlay, NoSuchFileGoesBackToTheLoadOrNewPrompt) {
  for (const char* typed : {"NONE\r", "GAME.TVX\r", "../GAME\r", "\r"}) {
    auto saves = std::make_shared<MemorySaveDirectory>();
    saves->add("GAME.TVX", saved_game_text(GameState{}));
    TestTerminal t(std::string("Y") + typed);
    PausedScreens paused(t);
    play_out(t, saves);
    EXPECT_EQ(paused.counts, (std::vector<int>{5000, 4000})) << typed;
    ASSERT_EQ(paused.screens.size(), 2u);
    EXPECT_EQ(paused.screens[1][16], "Please try again, using valid files with extension .TVX");
    EXPECT_EQ(t.screen().trimmed(19),
              std::string(18, ' ') + "If you wish to load a previously saved game")
        << typed;
    EXPECT_EQ(t.screen().trimmed(16), "");
  }
}

// After the message a new game can still be started from the prompt.
TEST(SavedGamePlay, ANewGameCanFollowAFailedLoad) {
  TestTerminal t("YNONE\r  Ann\r");
  play_out(t, std::make_shared<MemorySaveDirectory>());
  EXPECT_EQ(t.screen().trimmed(12), std::string(31, ' ') + "1.  LABOUR");
}

TEST(SavedGamePlay, ANameTooLongShowsTheMenuAgainWithAllItsKeys) {
  auto saves = std::make_shared<MemorySaveDirectory>();
  TestTerminal t(one_term_keys + "3123456789\r");
  PausedScreens paused(t);
  play_out(t, saves);
  EXPECT_EQ(paused.counts.back(), 4000);
  EXPECT_EQ(
      paused.screens.back()[20].rfind("Please enter a file name (maximum of 8 characters).", 0),
      0u);
  EXPECT_EQ(paused.screens.back()[21], "Too many characters, use a maximum of 8 please");
  EXPECT_TRUE(shows(t.screen(), 19, "Please press 1 - 3"));
  EXPECT_TRUE(saves->files().empty());

  TestTerminal going_on(one_term_keys + "3123456789\r1");
  play_out(going_on, saves);
  EXPECT_TRUE(shows(going_on.screen(), 3, "Term  2"));
  EXPECT_TRUE(shows(going_on.screen(), 8, "COUNTRY PROFILE"));
}

// A disk that fails: the save is not reported as made, the old one is kept, and the menu
// offers retiring and saving again.
TEST(SavedGamePlay, AWriteThatFailsKeepsTheOldSaveAndShowsTheMenuAgain) {
  struct Case {
    std::string then;  // the keys after the failed save
    std::string file;  // GAME.TVX at the end: "old" or a new save
  };
  for (const Case& c : {Case{"2", "old"}, Case{"3GAME\r", "new"}}) {
    auto saves = std::make_shared<MemorySaveDirectory>();
    saves->add("GAME.TVX", "old");
    saves->fail_write(1, "No space left on device");
    TestTerminal t(one_term_keys + "3GAME\r" + c.then);
    PausedScreens paused(t);
    const ProgramExit exit = run_game(t.out(), options_with(saves));
    EXPECT_TRUE(exit.hand_over);
    EXPECT_EQ(exit.message, "");
    ASSERT_FALSE(paused.screens.empty());
    EXPECT_EQ(paused.counts.back(), 4000);
    EXPECT_EQ(paused.screens.back()[21], "The game could not be saved (No space left on device).");
    EXPECT_EQ(saves->writes(), c.file == "old" ? 1 : 2);
    EXPECT_EQ(saves->files().at("GAME.TVX") == "old", c.file == "old") << c.then;
  }
}

// A file that ends before all its fields: the game hands over at once, saying why on stderr.
TEST(SavedGamePlay, AFileThatEndsEarlyHandsOverWithAReason) {
  const std::string whole = saved_game_text(GameState{});
  auto saves = std::make_shared<MemorySaveDirectory>();
  saves->add("GAME.TVX", whole.substr(0, whole.find("\r\n", 40)));
  TestTerminal t("YGAME\r");
  const ProgramExit exit = run_game(t.out(), options_with(saves));
  EXPECT_TRUE(exit.hand_over);
  EXPECT_EQ(exit.message, "GAME.TVX: the saved game ends before all its fields have been read");
}

// The benefits benchmark divides in the popularity rating: a file that sets it to 0 is found
// out by the first model run, and the game starts again at the title.
TEST(SavedGamePlay, ABenchmarkOfZeroIsInvalidDataAtTheFirstModelRun) {
  GameState s = testing_support::new_game_state(1);  // term 1: the model runs before the first year
  s.benefits_benchmark = 0.0f;
  auto saves = std::make_shared<MemorySaveDirectory>();
  saves->add("GAME.TVX", saved_game_text(s));

  TestTerminal waiting("YGAME\r");
  play_out(waiting, saves);
  EXPECT_EQ(waiting.screen().trimmed(15), "Invalid data in file.");  // below the typed name
  EXPECT_TRUE(waiting.screen().reverse(15, 0));
  EXPECT_EQ(waiting.screen().trimmed(22), "Press  SPACE BAR  to continue.");

  TestTerminal restarted("YGAME\rx ");
  PausedScreens paused(restarted);
  play_out(restarted, saves);
  EXPECT_EQ(paused.counts, (std::vector<int>{5000, 5000}));  // the title twice
  EXPECT_EQ(paused.screens[1][8].find(" TORVANEX "), 29u);
}

// A counter the game could never reach (year 6 would play on for ever without an election) is
// invalid data as soon as the file is read: the message, the space bar, the title again.
TEST(SavedGamePlay, ACounterOutOfRangeIsInvalidDataAtOnce) {
  struct Case {
    float GameState::*field;
    float value;
  };
  for (const Case& c : std::vector<Case>{{&GameState::year, 6.0f},
                                         {&GameState::year, 4.5f},
                                         {&GameState::term, 0.0f},
                                         {&GameState::social_reforms, 7.0f}}) {
    GameState s = testing_support::new_game_state(1);
    s.term = 2.0f;
    s.*c.field = c.value;
    auto saves = std::make_shared<MemorySaveDirectory>();
    saves->add("GAME.TVX", saved_game_text(s));
    TestTerminal waiting("YGAME\r");
    play_out(waiting, saves);
    EXPECT_EQ(waiting.screen().trimmed(15), "Invalid data in file.") << c.value;
    EXPECT_EQ(waiting.screen().trimmed(22), "Press  SPACE BAR  to continue.") << c.value;
    TestTerminal restarted("YGAME\rx ");
    PausedScreens paused(restarted);
    play_out(restarted, saves);
    EXPECT_EQ(paused.counts, (std::vector<int>{5000, 5000})) << c.value;  // the title twice
  }
}

// A figure that is too large once it is shown: the first screen of the restored game hands over,
// before it waits for a key and before the model runs.
TEST(SavedGamePlay, AFigureThatOverflowsWhenShownHandsOverAtTheFirstScreen) {
  GameState s = testing_support::new_game_state(1);
  s.term = 2.0f;           // saved at the end of a term: the country profile comes first
  s.benefits_sum = 68.5f;  // a sum of 0 would be invalid data at the benefit warnings before it
  s.inflation = 3e37f;
  auto saves = std::make_shared<MemorySaveDirectory>();
  saves->add("GAME.TVX", saved_game_text(s));
  TestTerminal t("YGAME\r");
  const ProgramExit exit = run_game(t.out(), options_with(saves));
  EXPECT_TRUE(exit.hand_over);
  EXPECT_EQ(exit.message, "arithmetic overflow");
}

// The real program keeps its saves in the directory it was started in.
class ProgramInScratchDirectory : public ::testing::Test {
 protected:
  // Runs the game there with `keys` (printf escapes); returns its exit status.
  int run(const std::string& keys) {
    return testing_support::run_shell("cd " + folder_ + " && printf '" + keys +
                                          "' | PATH=/nonexistent " + TORVANEX_BINARY +
                                          " --seed 1 >out 2>err",
                                      testing_support::ErrorsTo::test_log)
        .status;
  }
  std::string contents_of(const std::string& name) {
    return testing_support::file_contents(scratch_ / name);
  }

  const testing_support::ScratchFolder scratch_{"torvanex-play"};
  const std::string folder_ = scratch_.path();
};

TEST_F(ProgramInScratchDirectory, SavesIntoTheCurrentDirectoryAndLoadsFromIt) {
  EXPECT_EQ(run(one_term_keys + "3game\\r"), 0);
  const std::string file = contents_of("game.TVX");
  EXPECT_EQ(file.rfind(" LABOUR , CONSERVATIVE , SOCIAL DEMOCRAT , LIBERAL ,Ann\r\n", 0), 0u);
  // Once the terminal is given back, one line says where the game went.
  EXPECT_EQ(contents_of("err"),
            "Saved as game.TVX in " + std::filesystem::canonical(folder_).string() + ".\n");

  // Typed in capitals, the name finds the file all the same.
  EXPECT_EQ(run("YGAME\\r"), 1);  // the keys run out at the country profile
  EXPECT_NE(contents_of("out").find("Right Honourable Ann MP ( LABOUR )"), std::string::npos);
}

// Files that cannot be played on: the game hands over at once (status 0), with one line on
// stderr that says why.
TEST_F(ProgramInScratchDirectory, AFileThatCannotBePlayedOnIsReportedOnStandardError) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"SHORT",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << " LABOUR ,A,B,C,Ann\r\n 1  2 \r\n";
       },
       ": the saved game ends before all its fields have been read"},
      {"HUGE",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << "";
         std::filesystem::resize_file(path, 8ull << 30);  // 8 GB, held as a hole
       },
       " could not be read (larger than a saved game can be)"},
      {"ZERO", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
       " could not be read (not a file)"},
  };
  for (const Case& c : cases) {
    const std::string file = std::string(c.name) + ".TVX";
    c.make(folder_ + "/" + file);
    EXPECT_EQ(run("Y" + std::string(c.name) + "\\r"), 0) << c.name;
    EXPECT_EQ(contents_of("err"), "torvanex: " + file + c.reason + "\n");
  }
}

// Under a file-size limit the save fails as any failed write does, the menu comes back and
// nothing is left in the directory; the game is not killed by the limit's signal.
TEST_F(ProgramInScratchDirectory, AFileSizeLimitIsAFailedSave) {
  const testing_support::ShellRun played = testing_support::run_shell(
      "cd " + folder_ + " && printf '" + one_term_keys +
      "3game\\r' | sh -c 'ulimit -f 0; PATH=/nonexistent exec " + TORVANEX_BINARY + " --seed 1'");
  EXPECT_EQ(played.status, 1);  // the keys ran out at the menu shown again
  const size_t said = played.out.find("The game could not be saved (File too large).");
  ASSERT_NE(said, std::string::npos);
  EXPECT_NE(played.out.find("Please press 1 - 3", said), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// A save that is there but may not be read says why, then goes back to the prompt as for a
// file that is not there. Run as root, the game runs as nobody, for whom the file is locked.
TEST_F(ProgramInScratchDirectory, AnUnreadableSaveSaysWhy) {
  std::ofstream(folder_ + "/GAME.TVX") << "a game";
  std::filesystem::permissions(folder_ + "/GAME.TVX", std::filesystem::perms::none);
  std::filesystem::permissions(folder_, std::filesystem::perms::all);
  std::string as_user;
  if (::geteuid() == 0) {
    if (!testing_support::have_program("setpriv")) GTEST_SKIP() << "no setpriv to run as nobody";
    as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  const testing_support::ShellRun played = testing_support::run_shell(
      "cd " + folder_ + " && printf 'YGAME\\r' | " + as_user + TORVANEX_BINARY + " --seed 2");
  EXPECT_EQ(played.status, 1);  // back at the prompt when the keys run out
  const size_t said = played.out.find("The game could not be loaded (Permission denied).");
  ASSERT_NE(said, std::string::npos);
  EXPECT_NE(played.out.find("Please try again, using valid files with ", said), std::string::npos);
}

}  // namespace
}  // namespace torvanex
