// The command line of the built program: its options, and how a script ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontends/screen_model.hpp"
#include "game/version.hpp"
#include "support/fixture_file.hpp"
#include "support/scratch_folder.hpp"
#include "support/scripted_game.hpp"
#include "support/shell_command.hpp"

namespace {

using GameRun = torvanex::testing_support::ShellRun;
using torvanex::testing_support::ErrorsTo;
using torvanex::testing_support::run_shell;
using torvanex::testing_support::ScratchFolder;

// Runs the game through the shell with `args` and the given standard input.
GameRun run(const std::string& args, const std::string& input = "",
            const std::string& environment = "") {
  return run_shell("printf '" + input + "' | " + environment + TORVANEX_BINARY + " " + args);
}

// Each wrong command line names what is wrong, then shows the usage.
TEST(CommandLine, RefusesWhatItDoesNotKnowSayingWhy) {
  const std::string usage =
      "usage: torvanex [--seed N] [--record FILE | --replay FILE | --resume FILE | --abandon FILE] "
      "[--score-file FILE] [--player KEY] [--scores] [--no-handover] [--in-browser] [--no-sync] "
      "[--help] "
      "[--version]\n";
  const std::string seed_range = "torvanex: --seed needs a whole number from 0 to 4294967295";
  struct Case {
    const char* args;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           {"--bogus", "torvanex: unknown option '--bogus'\n"},
           {"-x --seed 1", "torvanex: unknown option '-x'\n"},
           {"\"$(printf -- '--\\033[2J')\"", "torvanex: unknown option '--?[2J'\n"},
           {"--seed", seed_range + "\n"},
           {"--seed ''", seed_range + "\n"},
           {"--seed abc", seed_range + ", not 'abc'\n"},
           {"--seed -1", seed_range + ", not '-1'\n"},
           {"--seed 4294967296", seed_range + ", not '4294967296'\n"},
           {"--seed 12x", seed_range + ", not '12x'\n"},
           {"--seed \"$(printf '1\\033[2J')\"", seed_range + ", not '1?[2J'\n"},
           {"extra", "torvanex: unexpected argument 'extra'\n"},
           {"--record", "torvanex: --record needs a file name\n"},
           {"--replay ''", "torvanex: --replay needs a file name\n"},
           {"--resume", "torvanex: --resume needs a file name\n"},
           {"--record a --replay b",
            "torvanex: --record, --replay, --resume and --abandon cannot be used together\n"},
           {"--resume a --record b",
            "torvanex: --record, --replay, --resume and --abandon cannot be used together\n"},
           {"--score-file", "torvanex: --score-file needs a file name\n"},
           {"--player", "torvanex: --player needs a key of 1 to 64 letters and digits\n"},
           {"--player a/b",
            "torvanex: --player needs a key of 1 to 64 letters and digits, not 'a/b'\n"},
       }) {
    const GameRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, c.says + usage) << c.args;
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
  EXPECT_EQ(run_shell(command, ErrorsTo::test_log).out, "1\n");
}

// Retiring hands the terminal over to ORVALE when there is one, and ends plainly otherwise or
// with --no-handover.
TEST(CommandLine, RetiringStartsTheMenuProgram) {
  const std::string keys = torvanex::testing_support::one_term_keys + "2";
  const ScratchFolder scratch("orvale");
  const std::string folder = scratch.path();
  ASSERT_EQ(run_shell("printf '#!/bin/sh\\necho MENU\\n' > " + folder + "/ORVALE && chmod +x " +
                      folder + "/ORVALE")
                .status,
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

// In a browser page, what the game says once it ends reaches the page as a notice of the page's
// own, after the whole of the game's stream, and nothing is written to standard error.
TEST(CommandLine, InABrowserTheClosingWordsAreNoticesOfThePage) {
  const std::string keys = torvanex::testing_support::one_term_keys + "2";
  const ScratchFolder scratch("browser");
  const std::string folder = scratch.path();
  const std::string scores = " --no-handover --score-file " + folder + "/scores";
  const GameRun plain = run("--seed 1" + scores, keys);
  std::filesystem::remove(folder + "/scores");
  const GameRun in_browser = run("--seed 1 --in-browser" + scores, keys);
  const std::string word = "Your government entered the hall of fame at number 1.";
  ASSERT_EQ(plain.out.substr(plain.out.size() - word.size() - 1), word + "\n");
  const std::string stream = plain.out.substr(0, plain.out.size() - word.size() - 1);
  EXPECT_EQ(in_browser.out,
            stream + "\x1b]7337;{\"notice\": \"said\", \"text\": \"" + word + "\"}\a");
}

// In a browser the player cannot see the server's folders: the closing words name none, and a
// hall of fame that cannot be written is said in words too.
TEST(CommandLine, InABrowserTheClosingWordsNameNoFolder) {
  std::string folder = testing::TempDir() + "words_XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  struct Case {
    std::string keys;
    std::string score_file;
    std::string words;
    std::string limit = "";  // a shell's ulimit for the game
  };
  const std::string term = torvanex::testing_support::one_term_keys;
  for (const Case& c : std::vector<Case>{
           {term + "3game\\r", folder + "/scores", "Saved as game."},
           {term + "2", folder + "/gone/scores",
            "The hall of fame could not be locked (No such file or directory)."},
           {term + "2", folder + "/scores",
            "The hall of fame could not be written (File too large).", "ulimit -f 0; "}}) {
    const GameRun r = torvanex::testing_support::run_shell(
        "cd " + folder + " && " + c.limit + "printf '" + c.keys + "' | " + TORVANEX_BINARY +
        " --seed 1 --no-handover --in-browser --score-file " + c.score_file);
    const std::string notice = "\x1b]7337;{\"notice\": \"said\", \"text\": \"" + c.words + "\"}\a";
    ASSERT_GE(r.out.size(), notice.size()) << c.words;
    EXPECT_EQ(r.out.substr(r.out.size() - notice.size()), notice) << c.words;
    EXPECT_EQ(r.out.find(folder), std::string::npos) << c.words;
  }
  EXPECT_TRUE(std::filesystem::exists(folder + "/game.TVX"));
  std::filesystem::remove_all(folder);
}

// A recorded game played back writes the same stream, with or without a seed; the record holds
// every seeding, so the replay needs no seed of its own.
TEST(CommandLine, ARecordedGameReplaysByteForByte) {
  const ScratchFolder scratch("record");
  const std::string folder = scratch.path();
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
  EXPECT_EQ(
      missing.out,
      "torvanex: /nonexistent/game.rec is not a game record: it cannot be read (No such file or "
      "directory)\n");
  const GameRun not_a_record = run("--replay " TORVANEX_BINARY);
  EXPECT_EQ(not_a_record.status, 2);
  const GameRun unwritable = run("--record /nonexistent/game.rec");
  EXPECT_EQ(unwritable.status, 2);
}

// Started without standard output and error, the game still writes its record alone into the
// record file: the screen and any error line go nowhere.
TEST(CommandLine, ClosedStandardOutputsNeverWriteIntoTheRecord) {
  const ScratchFolder scratch("closed");
  const std::string folder = scratch.path();
  const std::string record = folder + "/game.rec";
  const GameRun played =
      run_shell("printf '  ' | (" TORVANEX_BINARY " --seed 3 --record " + record + " >&- 2>&-)");
  EXPECT_EQ(played.status, 1);
  const GameRun text = run_shell("cat " + record);
  const std::string beginning =
      std::string("torvanex record 1\nversion ") + torvanex::version() + "\nstart\nseed 3\n";
  EXPECT_EQ(text.out.rfind(beginning, 0), 0u) << text.out;
  EXPECT_EQ(text.out.find('\033'), std::string::npos);
  EXPECT_EQ(run("--replay " + record).status, 1);
}

// A record that cannot be written does not stop the game; once it is over, one line says so.
TEST(CommandLine, ARecordThatCannotBeWrittenIsReportedOnceTheGameEnds) {
  const std::string full_disk =
      "torvanex: the record /dev/full could not be written whole (No space left on device): it "
      "ends early\n";
  const GameRun played = run_shell("printf '  Ann\\r2y' | (" TORVANEX_BINARY
                                   " --seed 5 --record /dev/full 2>&1 >/dev/null)");
  EXPECT_EQ(played.status, 1);  // the game's own status: its keys ran out
  EXPECT_EQ(played.out, full_disk);
  EXPECT_NE(run("--seed 5 --record /dev/full", "  Ann\\r2y").out.find("Right Honourable Ann MP"),
            std::string::npos);

  // Under a file-size limit the record stops short as well; the game is not killed.
  const ScratchFolder scratch("limited");
  const std::string folder = scratch.path();
  const GameRun limited = run_shell(
      "printf '  Ann\\r2y' | sh -c 'ulimit -f 0; exec " TORVANEX_BINARY " --seed 5 --record " +
      folder + "/game.rec 2>&1 >/dev/null'");
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.out, "torvanex: the record " + folder +
                             "/game.rec could not be written whole (File too large): it ends "
                             "early\n");
}

// A record whose last line was cut plays every whole event, then says it ended early.
TEST(CommandLine, ACutRecordReplaysUpToItsLastWholeEvent) {
  const ScratchFolder scratch("cut");
  const std::string folder = scratch.path();
  const std::string record = folder + "/game.rec";
  const GameRun played = run("--seed 5 --record " + record, "  Ann\r");
  const GameRun shorter = run("--seed 5", "  Ann");
  // Cut in the middle of the line of the last key, the Enter.
  ASSERT_EQ(run_shell("truncate -s -4 " + record).status, 0);
  const GameRun replayed =
      run_shell("(" TORVANEX_BINARY " --replay " + record + " 2>" + folder + "/err)");
  EXPECT_EQ(replayed.status, 1);
  EXPECT_EQ(replayed.out, shorter.out);
  EXPECT_NE(replayed.out, played.out);
  EXPECT_EQ(run_shell("cat " + folder + "/err").out,
            "torvanex: the record " + record + " ended early: its last line was cut off\n");
}

// A record that waits longer than any game could is not one: it is refused, naming its line.
TEST(CommandLine, ARecordThatWaitsLongerThanAYearIsRefused) {
  const ScratchFolder scratch("long");
  const std::string folder = scratch.path();
  const std::string record = folder + "/game.rec";
  run_shell("printf 'torvanex record 1\\nkey 0 32 9223372036854775807\\n' > " + record);
  const GameRun replayed = run("--replay " + record);
  EXPECT_EQ(replayed.status, 2);
  EXPECT_EQ(replayed.out, "torvanex: " + record +
                              " is not a game record: line 2 waits longer than a game can (a "
                              "year)\n");
}

// A scripted game journaled with --resume, stopped as its keys run out and resumed with the
// rest of them, ends on the screen of the game played in one go; resumed from a journal that
// holds every key, it shows that screen at once. The first start writes the stream unchanged.
TEST(CommandLine, AResumedGameEndsOnTheScreenOfTheGamePlayedInOneGo) {
  std::string folder = testing::TempDir() + "resume_XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string journal = folder + "/game.journal";
  const GameRun whole = run("--seed 5 2>/dev/null", "  Ann\\b\\bBob\r2nN1y  ");
  const GameRun first = run("--seed 5 --resume " + journal + " 2>/dev/null", "  Ann");
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(whole.out.rfind(first.out, 0), 0u);
  const GameRun rest = run("--seed 5 --resume " + journal + " 2>/dev/null", "\\b\\bBob\r2nN1y  ");
  EXPECT_EQ(rest.status, 1);
  const GameRun again = run("--resume " + journal + " 2>/dev/null");
  for (const GameRun* resumed : {&rest, &again}) {
    torvanex::ScreenModel seen, wanted;
    seen.feed(resumed->out);
    wanted.feed(whole.out);
    for (int r = 0; r < torvanex::ScreenModel::rows; ++r) EXPECT_EQ(seen.text(r), wanted.text(r));
  }
  std::filesystem::remove_all(folder);
}

// What the game says on standard error with `args` and a space bar for its keys.
GameRun errors_of(const std::string& args) {
  return torvanex::testing_support::run_shell("printf ' ' | (" TORVANEX_BINARY " " + args +
                                              " >/dev/null)");
}

// A journal that cannot be resumed is refused in one line, with status 2, and left as it was.
TEST(CommandLine, AJournalThatCannotBeResumedIsRefusedAndKept) {
  std::string folder = testing::TempDir() + "refuse_XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string journal = folder + "/game.journal";
  const std::string why = "torvanex: " + journal + " cannot be resumed: ";
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"torvanex record 1\\nversion 0.1\\nstart\\nseed 4\\n",
       why + "it was written by version 0.1 of the game, not " + torvanex::version()},
      {"torvanex record 1\\nstart\\nseed 4\\nkey 1 32 0\\nend\\n",
       why + "its game has ended for good"},
      {"torvanex record 1\\nseed 4\\nkey 1 3\\x01 0\\nkey 1 32 0\\n",
       why + "line 3 is not an event of a game"},
      {"torvanex record 1\\nkey 0 32 3153600001\\n",
       why + "line 2 waits longer than a game can (a year)"},
      {"torvanex record 1\\nend\\nseed 4\\n", why + "line 3 comes after the game's end"},
      {"\\x89PNG\\r\\n", why + "it does not begin \"torvanex record 1\""},
      {"torvanex record 1\\nseed 4\\nseed 5\\nseed 6\\nseed 7\\n",
       why + "it holds seeds its keys never use"},
  };
  for (const auto& c : cases) {
    torvanex::testing_support::run_shell("printf '" + c.text + "' > " + journal);
    const std::string before = torvanex::testing_support::file_contents(journal);
    const GameRun resumed = errors_of("--resume " + journal);
    EXPECT_EQ(resumed.status, 2) << c.text;
    EXPECT_EQ(resumed.out, c.says + "\n") << c.text;
    EXPECT_EQ(torvanex::testing_support::file_contents(journal), before) << c.text;
  }
  // Far larger than any game's journal: refused unread.
  torvanex::testing_support::run_shell("truncate -s 65M " + journal);
  const GameRun huge = errors_of("--resume " + journal);
  EXPECT_EQ(huge.status, 2);
  EXPECT_EQ(huge.out, why + "it cannot be read whole\n");
  std::filesystem::remove_all(folder);
}

// An abandoned game ends for good unseen: its government enters the hall of fame, and its
// journal says it ended, so it is never resumed.
TEST(CommandLine, AnAbandonedGameEntersTheHallOfFameAndEndsItsJournal) {
  std::string folder = testing::TempDir() + "abandon_XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string journal = folder + "/game.journal";
  const std::string scores = " --score-file " + folder + "/scores";
  // A year in office, so that the government has a place to take.
  const std::string a_year = "  Ann\r1y     N     N";
  EXPECT_EQ(run("--seed 5 --resume " + journal + scores + " >/dev/null 2>&1", a_year).status, 1);
  EXPECT_EQ(run("--scores" + scores).out.find("Ann"), std::string::npos);
  const GameRun abandoned = run("--abandon " + journal + scores);
  EXPECT_EQ(abandoned.status, 0);
  EXPECT_EQ(abandoned.out, "Your government entered the hall of fame at number 1.\n");
  EXPECT_NE(run("--scores" + scores).out.find("Ann"), std::string::npos);
  const std::string text = torvanex::testing_support::file_contents(journal);
  EXPECT_EQ(text.substr(text.size() - 4), "end\n");
  EXPECT_EQ(run("--resume " + journal + " >/dev/null 2>&1").status, 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
