// What the built program says on stderr once a game is over, and the hall of fame it keeps:
// scripted games run through the shell, each in a folder of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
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

// A saved game loaded and ended again and again is one government: it holds one place in the
// hall of fame that players share, and nobody else's place is taken from them.
TEST_F(Afterwords, AGovernmentEndedAgainFromItsSaveHoldsOnePlace) {
  using torvanex::testing_support::one_term_keys;
  using torvanex::testing_support::reforming_year_keys;
  const std::string other =
      "TORVANEX HALL OF FAME 1\n3\t300\t1\t42\tp2\t2026-01-01 10:00\tBea\tGREEN\tretired\n";
  std::ofstream(folder_ + "/scores") << other;
  const std::string shared = " --seed 1 --no-handover --score-file scores --player p1";
  play(shared, one_term_keys + "3game\r");
  std::string term;
  for (int year = 0; year < 5; ++year) term += reforming_year_keys;
  std::string said;
  for (int again = 0; again < 4; ++again)
    said += play(shared, "Ygame\r" + term + "   2").stderr_text;
  EXPECT_EQ(said.find("Your government entered the hall of fame at number 1.\n"), 0u) << said;
  EXPECT_NE(said.find("Your government keeps its place at number 1"), std::string::npos) << said;
  const std::string scores = file_contents(folder_ + "/scores");
  EXPECT_EQ(std::count(scores.begin(), scores.end(), '\n'), 3) << scores;
  EXPECT_NE(scores.find("\tAnn\tLABOUR\t"), std::string::npos) << scores;
  EXPECT_NE(scores.find(other.substr(other.find('\n') + 1)), std::string::npos) << scores;
}

// Only a hall of fame that players share numbers its governments: elsewhere the saved game's
// eleventh line holds the VAT rate and the tax sum alone, as the rules' file does.
TEST_F(Afterwords, OnlyASharedHallOfFameNumbersTheGovernmentInItsSave) {
  using torvanex::testing_support::one_term_keys;
  const auto eleventh_line = [this](const std::string& options) {
    play(" --seed 1 --no-handover" + options, one_term_keys + "3game\r");
    const std::string saved = file_contents(folder_ + "/game.TVX");
    std::size_t start = 0;
    for (int line = 1; line < 11; ++line) start = saved.find('\n', start) + 1;
    return saved.substr(start, saved.find('\n', start) + 1 - start);
  };
  EXPECT_EQ(eleventh_line(""), " .15  6.35 \r\n");
  EXPECT_EQ(eleventh_line(" --score-file scores"), " .15  6.35 \r\n");
  const std::string shared = eleventh_line(" --score-file scores --player p1");
  EXPECT_EQ(shared.rfind(" .15  6.35  ", 0), 0u) << shared;
  EXPECT_GT(shared.size(), std::string(" .15  6.35 \r\n").size()) << shared;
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
