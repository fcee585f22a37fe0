// The command line of the built program: its options, and how a script ends it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/scripted_game.hpp"
#include "support/shell_command.hpp"

namespace {

using GameRun = torvanex::testing_support::ShellRun;

// Runs the game through the shell with `args` and the given standard input.
GameRun run(const std::string& args, const std::string& input = "",
            const std::string& environment = "") {
  return torvanex::testing_support::run_shell("printf '" + input + "' | " + environment +
                                              TORVANEX_BINARY + " " + args);
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  for (const char* args : {"--bogus", "--seed", "--seed -1", "--seed 4294967296", "--seed 12x",
                           "extra", "--record", "--replay", "--record a --replay b"}) {
    const GameRun r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out,
              "usage: torvanex [--seed N] [--record FILE | --replay FILE] [--no-handover] [--help] "
              "[--version]\n")
        << args;
  }
}

TEST(CommandLine, HelpAndVersionSayWhatTheyAre) {
  EXPECT_EQ(run("--help").status, 0);
  EXPECT_NE(run("--help").out.find("--seed N"), std::string::npos);
  const GameRun version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("torvanex ", 0), 0u);
}

// When the keys run out the game stops at once with status 1; the same seed gives the same game.
TEST(CommandLine, ScriptedGameIsReplayedBySeed) {
  const GameRun first = run("--seed 4294967295", "  Ann\\r1y");
  const GameRun second = run("--seed 4294967295", "  Ann\\r1y");
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(first.out.find("Right Honourable Ann MP"), std::string::npos);
  EXPECT_NE(run("--seed 7", "  Ann\\r1y").out, first.out);
}

// A script that stops reading the game's output stops the game, however many keys it sends
// (timeout would give 124).
TEST(CommandLine, TheGameStopsWhenItsOutputIsNoLongerRead) {
  const std::string command = std::string("bash -c 'yes | timeout 10 ") + TORVANEX_BINARY +
                              " --seed 2 | head -c 10 >/dev/null; echo ${PIPESTATUS[1]}'";
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 16> status{};
  ASSERT_NE(fgets(status.data(), status.size(), pipe), nullptr);
  pclose(pipe);
  EXPECT_STREQ(status.data(), "1\n");
}

// Retiring hands the terminal over to ORVALE when there is one, and ends plainly otherwise or
// with --no-handover.
TEST(CommandLine, RetiringStartsTheMenuProgram) {
  const std::string keys = torvanex::testing_support::one_term_keys + "2";
  std::string folder = testing::TempDir() + "orvale_XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  ASSERT_EQ(std::system(("mkdir -p " + folder + " && printf '#!/bin/sh\\necho MENU\\n' > " +
                         folder + "/ORVALE && chmod +x " + folder + "/ORVALE")
                            .c_str()),
            0);
  const GameRun with_menu = run("--seed 1", keys, "PATH=" + folder + ":$PATH ");
  EXPECT_EQ(with_menu.status, 0);
  EXPECT_EQ(with_menu.out.substr(with_menu.out.size() - 5), "MENU\n");
  const GameRun without = run("--seed 1", keys, "PATH=/nonexistent ");
  EXPECT_EQ(without.status, 0);
  EXPECT_EQ(without.out.substr(without.out.size() - 4), "y5\r\n");
  const GameRun refused = run("--seed 1 --no-handover", keys, "PATH=" + folder + ":$PATH ");
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.out, without.out);
}

// A recorded game played back writes the same stream, with or without a seed; the record holds
// every seeding, so the replay needs no seed of its own.
TEST(CommandLine, ARecordedGameReplaysByteForByte) {
  std::string folder = testing::TempDir() + "record_XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string record = folder + "/game.rec";
  for (const std::string seed : {"--seed 5 ", ""}) {
    const GameRun played = run(seed + "--record " + record, "  Ann\\b\\bBob\r2nN1y  ");
    const GameRun replayed = run("--replay " + record);
    EXPECT_EQ(played.status, 1);
    EXPECT_EQ(replayed.status, 1);
    EXPECT_NE(played.out.find("Right Honourable ABob MP"), std::string::npos);
    EXPECT_EQ(replayed.out, played.out) << seed;
  }
}

TEST(CommandLine, AFileThatIsNotARecordIsRefused) {
  const GameRun missing = run("--replay /nonexistent/game.rec");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out,
            "torvanex: /nonexistent/game.rec is not a game record: it cannot be read\n");
  const GameRun not_a_record = run("--replay " TORVANEX_BINARY);
  EXPECT_EQ(not_a_record.status, 2);
  const GameRun unwritable = run("--record /nonexistent/game.rec");
  EXPECT_EQ(unwritable.status, 2);
}

}  // namespace
