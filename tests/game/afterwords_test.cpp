// What the built program says on stderr once a game is over, and the hall of fame it keeps:
// scripted games run through the shell, each in a folder of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/fixture_file.hpp"
#include "support/scratch_folder.hpp"
#include "support/scripted_game.hpp"
#include "support/shell_command.hpp"

namespace {

using torvanex::testing_support::file_contents;
using torvanex::testing_support::read_fixture;
using torvanex::testing_support::run_shell;

struct Played {
  int status;
  std::string stdout_bytes;
  std::string stderr_text;
};

class Afterwords : public ::testing::Test {
 protected:
  // The game started in the test's folder with `args`, its keys from `keys`, and the player's
  // data home inside that folder.
  Played play(const std::string& args, const std::string& keys) {
    std::ofstream(folder_ + "/keys", std::ios::binary) << keys;
    const int status = run_shell("(cd " + folder_ + " && XDG_DATA_HOME=" + folder_ + "/data " +
                                 TORVANEX_BINARY + " " + args + " < keys > out 2> err)")
                           .status;
    return {status, file_contents(folder_ + "/out"), file_contents(folder_ + "/err")};
  }

  const torvanex::testing_support::ScratchFolder scratch_{"afterwords"};
  const std::string folder_ = scratch_.path();
};

// A scripted game leaves the player's hall of fame alone, and the stream is the rules' own
// whether or not a hall of fame is kept.
TEST_F(Afterwords, OnlyANamedHallOfFameTakesAScriptedGame) {
  const std::string keys = read_fixture("scripted/election-win.keys");
  std::string seed = "--seed " + read_fixture("scripted/election-win.seed");
  seed.erase(seed.find_last_not_of("\n") + 1);
  const Played plain = play(seed, keys);
  EXPECT_EQ(plain.stderr_text, "");
  EXPECT_FALSE(std::ifstream(folder_ + "/data/torvanex/scores").good());

  const std::string scores = folder_ + "/shared-scores";
  const Played entered = play(seed + " --score-file " + scores, keys);
  EXPECT_EQ(entered.status, 0);
  EXPECT_TRUE(entered.stdout_bytes == read_fixture("scripted/election-win.out"));
  EXPECT_EQ(entered.stderr_text, "Your government entered the hall of fame at number 1.\n");

  const Played listed = play("--scores --score-file " + scores, "");
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.stdout_bytes.rfind("The TORVANEX hall of fame (" + scores + ")\n\n", 0), 0u);
  EXPECT_NE(listed.stdout_bytes.find("  1. Avery, CONSERVATIVE: 5 years in 1 term, 377 seats at "
                                     "the last election won\n     retired, "),
            std::string::npos)
      << listed.stdout_bytes;
}

// Under a file-size limit the hall of fame is a file that could not be written, as a save is:
// the game plays its stream to the end, says so once it is over, and leaves no temporary file.
TEST_F(Afterwords, AFileSizeLimitLeavesTheHallOfFameUnwritten) {
  std::ofstream(folder_ + "/keys", std::ios::binary) << read_fixture("scripted/election-win.keys");
  std::string seed = read_fixture("scripted/election-win.seed");
  seed.erase(seed.find_last_not_of("\n") + 1);
  // Only the game runs under the limit; its stream and stderr reach their files through pipes.
  run_shell("cd " + folder_ + " && { (ulimit -f 0; PATH=/nonexistent exec " + TORVANEX_BINARY +
            " --seed " + seed +
            " --score-file scores < keys 2>&3) | cat > out; } 3>&1 | cat > err");
  EXPECT_TRUE(file_contents(folder_ + "/out") == read_fixture("scripted/election-win.out"));
  EXPECT_EQ(file_contents(folder_ + "/err"),
            "torvanex: the hall of fame scores could not be written (File too large).\n");
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"err", "keys", "out", "scores.lock"}));
}

TEST_F(Afterwords, TheScoresOfADamagedFileAreNone) {
  std::ofstream(folder_ + "/scores") << "not a hall of fame\n";
  const Played listed = play("--scores --score-file scores", "");
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.stdout_bytes,
            "The TORVANEX hall of fame (scores)\n\nNo government has entered it yet.\n");
  EXPECT_NE(listed.stderr_text.find("could not be read"), std::string::npos);
  EXPECT_EQ(file_contents(folder_ + "/scores"), "not a hall of fame\n");
}

// With no folder to keep a hall of fame in, --scores says so and ends as a bad command line does.
TEST_F(Afterwords, NoHomeMeansNoScoresToShow) {
  const auto run = run_shell("(cd " + folder_ + " && env -u HOME -u XDG_DATA_HOME " +
                             TORVANEX_BINARY + " --scores > out 2> err)");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(file_contents(folder_ + "/out"), "");
  EXPECT_EQ(file_contents(folder_ + "/err").rfind("torvanex: no hall of fame: ", 0), 0u);
}

}  // namespace
