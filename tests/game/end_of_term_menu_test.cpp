// The end-of-term menu: what the player chose comes back once it is carried out, and a save that
// could not be made offers the menu again.
#include "game/end_of_term_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_states.hpp"
#include "support/memory_save_directory.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

TEST(EndOfTermMenu, GivesTheChoiceOnceItIsCarriedOut) {
  struct Case {
    const char* keys;
    MenuChoice chosen;
    std::vector<std::string> files;  // the saves made
    int failing_write = 0;           // the write that fails (1 for the first), or none
  };
  for (const Case& c : std::vector<Case>{
           {"1", MenuChoice::continued, {}},
           {"x92", MenuChoice::retired, {}},  // keys that are no choice wait on
           {"3GAME\r", MenuChoice::saved, {"GAME.TVX"}},
           // A name too long, then a change of mind: the menu comes back and retiring saves
           // nothing.
           {"3TOOLONGNAME\r2", MenuChoice::retired, {}},
           {"3GAME\r1", MenuChoice::continued, {}, 1},
           {"3GAME\r3OTHER\r", MenuChoice::saved, {"OTHER.TVX"}, 1},
       }) {
    TestTerminal t(c.keys);
    MemorySaveDirectory saves;
    if (c.failing_write > 0) saves.fail_write(c.failing_write, "No space left on device");
    GameState s = testing_support::new_game_state(1);
    EXPECT_EQ(run_end_of_term_menu(t.out(), s, saves), c.chosen) << c.keys;
    std::vector<std::string> files;
    for (const auto& [name, contents] : saves.files()) files.push_back(name);
    EXPECT_EQ(files, c.files) << c.keys;
  }
}

}  // namespace
}  // namespace torvanex
