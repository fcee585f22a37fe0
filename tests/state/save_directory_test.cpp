// The directory of saved games: the real one in a scratch directory, and the name rules and the
// lookup that loading makes.
#include "state/save_directory.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/file_contents.hpp"
#include "support/memory_save_directory.hpp"
#include "support/scratch_folder.hpp"

namespace torvanex {
namespace {

namespace fs = std::filesystem;

// What a read gave: the file, or which of the two failures.
enum class Got { read, cannot_open, failed };
Got got(const Result<std::string, ReadFailure>& read) {
  if (read) return Got::read;
  return read.why().kind == ReadFailure::cannot_open ? Got::cannot_open : Got::failed;
}

// Runs each test in a fresh directory of its own, as the game runs in the player's.
class CurrentDirectory : public ::testing::Test {
 protected:
  void SetUp() override { fs::current_path(scratch_.path()); }
  void TearDown() override { fs::current_path(home_); }

  static void put(const std::string& name, const std::string& contents) {
    std::ofstream(name, std::ios::binary) << contents;
  }
  static std::string contents_of(const std::string& name) {
    return testing_support::file_contents(name);
  }
  static mode_t mode_of(const std::string& name) {
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
  }
  std::vector<std::string> sorted_names() {
    std::vector<std::string> names = saves_.names();
    std::sort(names.begin(), names.end());
    return names;
  }

  CurrentSaveDirectory saves_;

 private:
  const fs::path home_ = fs::current_path();
  const testing_support::ScratchFolder scratch_{"torvanex-saves"};
};

TEST_F(CurrentDirectory, ReplacesASaveWholeAndLeavesNoTemporaryFile) {
  put("GAME.TVX", "the old game\r\n");
  EXPECT_TRUE(saves_.write_file("GAME.TVX", "the new game\r\n").ok());
  EXPECT_EQ(contents_of("GAME.TVX"), "the new game\r\n");
  EXPECT_EQ(sorted_names(), std::vector<std::string>{"GAME.TVX"});

  const Result<std::string, ReadFailure> read = saves_.read_file("GAME.TVX");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, "the new game\r\n");
}

// A new save is made as any new file would be; one that replaces another keeps its mode, so a
// save kept private stays private.
TEST_F(CurrentDirectory, ASaveHasTheModeOfTheFileItReplaces) {
  const mode_t old_mask = ::umask(027);
  EXPECT_TRUE(saves_.write_file("NEW.TVX", "a game\r\n").ok());
  put("KEPT.TVX", "the old game\r\n");
  ASSERT_EQ(::chmod("KEPT.TVX", 0600), 0);
  EXPECT_TRUE(saves_.write_file("KEPT.TVX", "the new game\r\n").ok());
  put("SHARED.TVX", "the old game\r\n");
  ASSERT_EQ(::chmod("SHARED.TVX", 0644), 0);
  EXPECT_TRUE(saves_.write_file("SHARED.TVX", "the new game\r\n").ok());
  ::umask(old_mask);
  EXPECT_EQ(mode_of("NEW.TVX"), 0640u);
  EXPECT_EQ(mode_of("KEPT.TVX"), 0600u);
  EXPECT_EQ(mode_of("SHARED.TVX"), 0644u);
  EXPECT_EQ(contents_of("KEPT.TVX"), "the new game\r\n");
}

// The process id of a process that has ended.
pid_t ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A save killed between writing its temporary file and the rename leaves that file behind; the
// next save of the same name takes it away once its writer has gone. Another game's save still
// being written, and every file not named exactly as this program names its own, stay.
TEST_F(CurrentDirectory, TheNextSaveRemovesOnlyWhatAnEndedSaveLeftBehind) {
  const std::string gone = std::to_string(ended_process());
  const std::string running = std::to_string(::getppid());
  const std::vector<std::string> kept = {
      ".GAME.TVX." + running + ".a1B2c3",  // a save of another game under way
      ".GAME.TVX.a1B2c3",                  // no writer named
      ".GAME.TVX." + gone + ".a1B2c",
      ".GAME.TVX." + gone + ".a1B2c3d",
      ".GAME.TVX." + gone + ".a1-2c3",
      ".GAME.TVX.0" + gone + ".a1B2c3",
      ".GAME.TVX.+" + gone + ".a1B2c3",
      ".GAME.TVX." + gone + "x.a1B2c3",
      ".GAME.TVX.notes",
      ".OTHER.TVX." + gone + ".a1B2c3",
      ".game.TVX." + gone + ".a1B2c3",
      "GAME.TVX." + gone + ".a1B2c3",
  };
  for (const std::string& name : kept) put(name, "kept");
  put(".GAME.TVX." + gone + ".a1B2c3", "half a game");
  fs::create_directory(".GAME.TVX." + gone + ".zzzzzz");
  EXPECT_TRUE(saves_.write_file("GAME.TVX", "a game\r\n").ok());
  std::vector<std::string> expected = kept;
  expected.push_back(".GAME.TVX." + gone + ".zzzzzz");
  expected.push_back("GAME.TVX");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted_names(), expected);
}

volatile std::sig_atomic_t file_size_signals = 0;
void count_file_size_signal(int) { file_size_signals = file_size_signals + 1; }

// A file-size limit of a few bytes: the write fails, the old save is still there, and the
// limit's signal never reaches the program, whose own handling of it is back afterwards.
TEST_F(CurrentDirectory, AWriteThatFailsKeepsTheOldSaveAndSaysWhy) {
  put("GAME.TVX", "the old game\r\n");
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  file_size_signals = 0;
  const auto old_handler = std::signal(SIGXFSZ, count_file_size_signal);
  rlimit small = old_limit;
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const Result<void> written = saves_.write_file("GAME.TVX", std::string(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  const auto handler_after = std::signal(SIGXFSZ, old_handler);

  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.why(), "File too large");
  EXPECT_EQ(file_size_signals, 0);
  EXPECT_EQ(handler_after, &count_file_size_signal);
  EXPECT_EQ(contents_of("GAME.TVX"), "the old game\r\n");
  EXPECT_EQ(sorted_names(), std::vector<std::string>{"GAME.TVX"});
}

TEST_F(CurrentDirectory, ASaveCannotReplaceADirectory) {
  fs::create_directory("GAME.TVX");
  const Result<void> written = saves_.write_file("GAME.TVX", "a game\r\n");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.why(), "Is a directory");
  EXPECT_TRUE(fs::is_directory("GAME.TVX"));
  EXPECT_EQ(sorted_names(), std::vector<std::string>{"GAME.TVX"});
}

// Whatever stands behind a save's name, it is read at once or refused at once: only files are
// read, and never more than a saved game can hold.
TEST_F(CurrentDirectory, HostileFilesAreReadAtOnceOrRefused) {
  struct Case {
    const char* name;
    std::function<void()> make;
    Got got;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"NONE.TVX", [] {}, Got::cannot_open, ""},
      {"LIMIT.TVX", [] { put("LIMIT.TVX", std::string(max_saved_game_bytes, 'x')); }, Got::read,
       ""},
      {"LONG.TVX", [] { put("LONG.TVX", std::string(max_saved_game_bytes + 1, 'x')); }, Got::failed,
       "larger than a saved game can be"},
      {"HUGE.TVX",
       [] {
         put("HUGE.TVX", "");
         fs::resize_file("HUGE.TVX", 8ull << 30);  // 8 GB, held as a hole
       },
       Got::failed, "larger than a saved game can be"},
      {"ZERO.TVX", [] { fs::create_symlink("/dev/zero", "ZERO.TVX"); }, Got::failed, "not a file"},
      {"PIPE.TVX", [] { ::mkfifo("PIPE.TVX", 0600); }, Got::failed, "not a file"},
      {"DIR.TVX", [] { fs::create_directory("DIR.TVX"); }, Got::failed, "not a file"},
      {"LOOP.TVX", [] { fs::create_symlink("LOOP.TVX", "LOOP.TVX"); }, Got::cannot_open,
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    c.make();
    const auto start = std::chrono::steady_clock::now();
    const Result<std::string, ReadFailure> read = saves_.read_file(c.name);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
    EXPECT_EQ(got(read), c.got) << c.name;
    EXPECT_EQ(read ? "" : read.why().reason, c.reason) << c.name;
    EXPECT_LE(read ? read->size() : 0, max_saved_game_bytes) << c.name;
  }
}

TEST_F(CurrentDirectory, ListsEveryEntryButTheTwoDots) {
  put(".hidden", "");
  put("GAME.TVX", "");
  fs::create_directory("folder");
  EXPECT_EQ(sorted_names(), (std::vector<std::string>{".hidden", "GAME.TVX", "folder"}));
}

TEST(SavedGameName, AcceptsOneToEightCharactersThatStayInTheDirectory) {
  for (const char* name : {"A", "GAME", "12345678", "a.b", "~!@#$%^&", "..", "x,y"})
    EXPECT_TRUE(is_valid_base_name(name)) << name;
  for (const char* name :
       {"", "123456789", "MY GAME", "../GAME", "a/b", "a\\b", "tab\there", "del\x7f", "\xe9t\xe9"})
    EXPECT_FALSE(is_valid_base_name(name)) << name;
}

// Loading takes the exact name first, then the one file that matches it in either case.
TEST(SavedGameLookup, FindsTheExactNameThenTheOneMatchInAnyCase) {
  struct Case {
    std::vector<std::string> files;
    std::string typed;
    std::string found;  // the contents found: the file's own name, or "" for none
  };
  const std::vector<Case> cases = {
      {{"GAME.TVX", "game.tvx"}, "GAME", "GAME.TVX"},
      {{"GAME.TVX", "game.tvx"}, "game", ""},  // "game.TVX" is not there; two others match
      {{"game.tvx"}, "GAME", "game.tvx"},
      {{"Game.Tvx"}, "gAME", "Game.Tvx"},
      {{"game.tvx", "GAME.tvx"}, "Game", ""},  // two candidates, none preferred
      {{"GAME.TVX"}, "GAME.TVX", ""},          // the extension typed too
      {{"GAMES.TVX"}, "GAME", ""},
      {{"GAME"}, "GAME", ""},
      {{"123456789.TVX"}, "123456789", ""},  // a name too long is refused before looking
  };
  for (const Case& c : cases) {
    MemorySaveDirectory saves;
    for (const std::string& name : c.files) saves.add(name, name);
    const Result<std::string, ReadFailure> read = read_saved_game_file(saves, c.typed);
    EXPECT_EQ(got(read), c.found.empty() ? Got::cannot_open : Got::read) << c.typed;
    EXPECT_EQ(read ? *read : "", c.found) << c.typed;
  }
}

TEST(MemorySaveDirectory, FailsOnlyTheChosenWrite) {
  MemorySaveDirectory saves;
  saves.fail_write(3, "No space left on device");
  EXPECT_TRUE(saves.write_file("A.TVX", "1").ok());
  EXPECT_TRUE(saves.write_file("A.TVX", "2").ok());
  const Result<void> third = saves.write_file("A.TVX", "3");
  ASSERT_FALSE(third.ok());
  EXPECT_EQ(third.why(), "No space left on device");
  EXPECT_EQ(saves.files().at("A.TVX"), "2");
  EXPECT_TRUE(saves.write_file("A.TVX", "4").ok());
  EXPECT_EQ(saves.files().at("A.TVX"), "4");
  EXPECT_EQ(saves.writes(), 4);
}

}  // namespace
}  // namespace torvanex
