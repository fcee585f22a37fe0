// What the built program says on stderr once a game is over, and the hall of fame it keeps:
// scripted games run through the shell, each in a folder of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/fixture_file.hpp"
#include "support/scripted_game.hpp"
#include "support/shell_command.hpp"

namespace {

using torvanex::testing_support::read_fixture;
using torvanex::testing_support::run_shell;

struct Played {
  int status;
  std::string stdout_bytes;
  std::string stderr_text;
};

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Afterwords : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::testing::TempDir() + "afterwords_XXXXXX";
    ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
  }

  // The game started in the test's folder with `args`, its keys from `keys`, and the player's
  // data home inside that folder.
  Played play(const std::string& args, const std::string& keys) {
    std::ofstream(folder_ + "/keys", std::ios::binary) << keys;
    const int status = run_shell("(cd " + folder_ + " && XDG_DATA_HOME=" + folder_ + "/data " +
                                 TORVANEX_BINARY + " " + args + " < keys > out 2> err)")
                           .status;
    return {status, file_text(folder_ + "/out"), file_text(folder_ + "/err")};
  }

  std::string folder_;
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

TEST_F(Afterwords, TheScoresOfADamagedFileAreNone) {
  std::ofstream(folder_ + "/scores") << "not a hall of fame\n";
  const Played listed = play("--scores --score-file scores", "");
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.stdout_bytes,
            "The TORVANEX hall of fame (scores)\n\nNo government has entered it yet.\n");
  EXPECT_NE(listed.stderr_text.find("could not be read"), std::string::npos);
  EXPECT_EQ(file_text(folder_ + "/scores"), "not a hall of fame\n");
}

}  // namespace
