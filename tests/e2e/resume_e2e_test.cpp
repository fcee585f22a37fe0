// A journaled game on a real terminal: the window closed in the middle of a typed name, the same
// command opens it again on the very screen that was left.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.hpp"
#include "support/deadline.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace torvanex::e2e;

TEST(ResumeE2e, AClosedWindowGoesOnWhereItWasLeft) {
  const torvanex::testing_support::ScratchFolder folder("resume");
  const std::string command =
      "exec " + shell_quoted(game) + " --no-handover --resume " + shell_quoted(folder / "journal");
  std::string shown;
  {
    // Seed 4: the first prompt waits long before it takes the load path by itself.
    Tmux tmux(command + " --seed 4");
    ASSERT_TRUE(tmux.shows("If you wish to load a previously saved game"));
    ASSERT_TRUE(tmux.answer(" ", "If you need instructions"));
    ASSERT_TRUE(tmux.answer(" ", "PLEASE ENTER YOUR NAME"));
    ASSERT_TRUE(tmux.answer("An", "An"));
    shown = tmux.screen();
  }  // the window goes, and the game with it (SIGHUP)
  Tmux again(command);
  EXPECT_TRUE(again.shows("An"));
  EXPECT_TRUE(
      torvanex::testing_support::eventually([&] { return again.screen() == shown; }, deadline))
      << again.screen() << "\n---\n"
      << shown;
  // The name goes on being typed where it was.
  EXPECT_TRUE(again.answer("n", "Ann"));
}

}  // namespace
