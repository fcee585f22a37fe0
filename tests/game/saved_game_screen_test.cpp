// The saved game as the player meets it: the load screen, and the messages of a file that is
// not there, a name that is refused and a write that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/saved_game_screens.hpp"
#include "state/saved_game_text.hpp"
#include "support/game_states.hpp"
#include "support/memory_save_directory.hpp"
#include "support/paused_screens.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

const std::string rule_character = "\xCD";

std::string rule(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += rule_character;
  return text;
}

std::string padded(const std::string& name, int width = 16) {
  return name + std::string(static_cast<size_t>(width) - name.size(), ' ');
}

using testing_support::new_game_state;
using testing_support::PausedScreens;

TEST(LoadScreen, ListsTheDirectoryFiveNamesToARowInByteOrder) {
  MemorySaveDirectory saves;
  for (const char* name : {"b.TVX", "GAME.TVX", "a-very-long-name.txt", "Z", "notes", "A.TVX"})
    saves.add(name, "");
  TestTerminal t("NONE\r");
  GameState s = new_game_state(1);
  ScreenModel screen;
  t.on_pause([&](const ScreenModel& shown, int) { screen = shown; });
  load_game(t.out(), s, saves);

  // The rule breaks after its 77th character; the heading is written over its start.
  EXPECT_EQ(screen.trimmed(8), "The following files are available:- " + rule(41));
  EXPECT_EQ(screen.trimmed(9), rule(3));
  // The long name pushes the fifth past the 80th column, so the row breaks at the width.
  EXPECT_EQ(screen.trimmed(10),
            padded("A.TVX") + padded("GAME.TVX") + padded("Z") + "a-very-long-name.txt " + "b.TVX");
  EXPECT_EQ(screen.trimmed(11), "");
  EXPECT_EQ(screen.trimmed(12), "notes");
  EXPECT_EQ(screen.trimmed(13), rule(80));
  EXPECT_EQ(screen.trimmed(14),
            "Please enter a FILE name (maximum 8 characters) which is shown on the list");
  EXPECT_EQ(screen.trimmed(15), "");
  EXPECT_EQ(screen.trimmed(16), "above which carries the extension .TVX  then press <CR>.NONE");
  EXPECT_TRUE(screen.cursor_visible());
}

// A sixth name goes on a new row even when five filled the one before exactly.
TEST(LoadScreen, EndsTheListWithOneNewLine) {
  for (int count : {0, 5, 6}) {
    MemorySaveDirectory saves;
    for (int i = 0; i < count; ++i) saves.add("F" + std::to_string(i), "");
    TestTerminal t("X\r");
    PausedScreens paused(t);
    GameState s = new_game_state(1);
    load_game(t.out(), s, saves);
    const size_t rule_row = 10 + static_cast<size_t>(count + 4) / 5;
    ASSERT_EQ(paused.screens.size(), 1u);
    EXPECT_EQ(paused.screens[0][rule_row], rule(80)) << count;
  }
}

// A file name can hold any byte but "/": shown as it stands, one could clear the screen.
TEST(LoadScreen, ShowsControlCharactersOfANameAsQuestionMarks) {
  MemorySaveDirectory saves;
  saves.add(
      "x\x1b"
      "E\x07\x7f"
      "y",
      "");
  TestTerminal t("X\r");
  PausedScreens paused(t);
  GameState s = new_game_state(1);
  load_game(t.out(), s, saves);
  ASSERT_EQ(paused.screens.size(), 1u);
  EXPECT_EQ(paused.screens[0][10], "x?E??y");
  EXPECT_EQ(t.screen().bells(), 0);
  EXPECT_EQ(t.bytes().find("x\x1b"), std::string::npos);
}

TEST(LoadGame, RestoresTheNamedFileAndInstallsTheErrorHandling) {
  GameState saved = new_game_state(1);
  saved.term = 3.0f;
  saved.player_name = "Ann";
  saved.own_party = " LIBERAL ";
  MemorySaveDirectory saves;
  saves.add("GAME.TVX", saved_game_text(saved));
  TestTerminal t("GAME\r");
  GameState s = new_game_state(1);
  EXPECT_TRUE(load_game(t.out(), s, saves));
  EXPECT_EQ(s.term, 3.0f);
  EXPECT_EQ(s.own_party, " LIBERAL ");
  EXPECT_EQ(s.file_name, "GAME");
  EXPECT_EQ(s.fault_policy, FaultPolicy::raise);
  EXPECT_TRUE(t.pauses().empty());
}

// No such file, the extension typed as well, a name that is refused: the same message.
TEST(LoadGame, AFileThatIsNotThereAsksForAValidOne) {
  for (const char* typed : {"NONE\r", "GAME.TVX\r", "\r", "MY GAME\r", "../GAME\r"}) {
    MemorySaveDirectory saves;
    saves.add("GAME.TVX", saved_game_text(new_game_state(1)));
    TestTerminal t(typed);
    PausedScreens paused(t);
    GameState s = new_game_state(1);
    EXPECT_FALSE(load_game(t.out(), s, saves)) << typed;
    EXPECT_EQ(s.fault_policy, FaultPolicy::raise);
    ASSERT_EQ(paused.counts, std::vector<int>{4000}) << typed;
    EXPECT_EQ(paused.screens[0][16], "Please try again, using valid files with extension .TVX")
        << typed;
    EXPECT_EQ(t.screen().trimmed(16), "");  // cleared for the prompt
  }
}

// A file that is there but cannot be read says why before the usual message; the way back to
// the prompt is the same.
TEST(LoadGame, AFileThatCannotBeOpenedSaysWhy) {
  MemorySaveDirectory saves;
  saves.add("GAME.TVX", saved_game_text(new_game_state(1)));
  saves.refuse_read("GAME.TVX", "Permission denied");
  TestTerminal t("GAME\r");
  PausedScreens paused(t);
  GameState s = new_game_state(1);
  EXPECT_FALSE(load_game(t.out(), s, saves));
  ASSERT_EQ(paused.counts, std::vector<int>{4000});
  EXPECT_EQ(paused.screens[0][16], "The game could not be loaded (Permission denied).");
  EXPECT_EQ(paused.screens[0][17], "Please try again, using valid files with extension .TVX");
  EXPECT_EQ(t.screen().trimmed(17), "");
}

TEST(LoadGame, TheMessageIsInReverseVideoUpToItsEnd) {
  MemorySaveDirectory saves;
  saves.add("GAME.TVX", "");
  TestTerminal t("NONE\r");
  bool reverse_to_the_end = false;
  bool plain_after = false;
  t.on_pause([&](const ScreenModel& screen, int) {
    reverse_to_the_end = screen.reverse(16, 0) && screen.reverse(16, 55);
    plain_after = !screen.reverse(16, 56);
  });
  GameState s = new_game_state(1);
  load_game(t.out(), s, saves);
  EXPECT_TRUE(reverse_to_the_end);
  EXPECT_TRUE(plain_after);
}

struct SaveCase {
  std::string file_name;
  std::string failure;  // the reason the fake disk gives, or "" for a disk that works
  std::string message;  // what the player reads, or "" for a game saved
};

TEST(SaveGame, SavesOrSaysWhyNot) {
  const std::vector<SaveCase> cases = {
      {"GAME", "", ""},
      {"12345678", "", ""},
      {"123456789", "", "Too many characters, use a maximum of 8 please"},
      {"", "", "Too many characters, use a maximum of 8 please"},
      {"MY GAME", "", "Too many characters, use a maximum of 8 please"},
      {"GAME", "No space left on device", "The game could not be saved (No space left on device)."},
      {"GAME",
       "bad\x1b"
       "E",
       "The game could not be saved (bad?E)."},
  };
  for (const SaveCase& c : cases) {
    MemorySaveDirectory saves;
    saves.add("GAME.TVX", "the old game");
    if (!c.failure.empty()) saves.fail_write(1, c.failure);
    TestTerminal t;
    t.out().new_line();
    GameState s = new_game_state(1);
    s.file_name = c.file_name;
    EXPECT_EQ(save_game(t.out(), s, saves), c.message.empty()) << c.file_name;
    EXPECT_EQ(s.fault_policy, FaultPolicy::raise);
    EXPECT_EQ(t.screen().trimmed(1), c.message) << c.file_name;
    EXPECT_EQ(t.pauses(), c.message.empty() ? std::vector<int>{} : std::vector<int>{4000});
    const std::string saved_as = c.file_name + ".TVX";
    const bool written = c.message.empty();
    EXPECT_EQ(saves.files().count(saved_as) == 1 && saves.files().at(saved_as) != "the old game",
              written)
        << c.file_name;
    if (!written) {
      EXPECT_EQ(saves.files().at("GAME.TVX"), "the old game");
    }
  }
}

TEST(InvalidData, SaysSoAndWaitsForTheSpaceBar) {
  TestTerminal t("x\r ");
  t.out().clear();
  show_invalid_data_and_wait(t.out());
  // The new line after the space bar, on the last row, scrolls the screen up by one.
  EXPECT_EQ(t.screen().trimmed(0), "Invalid data in file.");
  EXPECT_TRUE(t.screen().reverse(0, 0));
  EXPECT_FALSE(t.screen().reverse(0, 21));
  EXPECT_EQ(t.screen().trimmed(21), "Press  SPACE BAR  to continue.");
  EXPECT_EQ(t.polls(), 3);
}

}  // namespace
}  // namespace torvanex
