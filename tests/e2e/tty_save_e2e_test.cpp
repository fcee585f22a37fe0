// Saving on a real (pseudo) terminal when the file cannot be written: the game says why and the
// end-of-term menu comes back, with nothing left in the directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace {

using namespace torvanex::e2e;

// The names in `folder`, sorted.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Under a file-size limit the limit's signal reaches neither the save nor the terminal's own
// handling of signals: the save fails as any write does, and the game plays on.
TEST(TtySave, AFileSizeLimitIsAFailedSaveAndTheMenuComesBack) {
  Tmux tmux("sh");
  ASSERT_NO_FATAL_FAILURE(come_to_the_end_of_term_menu(
      tmux, "(ulimit -f 0; exec " + shell_quoted(game) + winning_seed + "); echo status=$?"));
  ASSERT_TRUE(tmux.answer("3", "Please enter a file name (maximum of 8 characters)."));
  ASSERT_TRUE(tmux.answer("NEW\r", "The game could not be saved (File too large)."));
  ASSERT_TRUE(tmux.shows("Please press 1 - 3", milliseconds(5000)));
  EXPECT_EQ(names_in(tmux.folder()), std::vector<std::string>{"GAME.TVX"});
  ASSERT_TRUE(tmux.answer("2", "status=0"));  // retired: a plain end
}

}  // namespace
