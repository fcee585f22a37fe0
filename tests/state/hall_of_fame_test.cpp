// The hall of fame: its order, its ten places, its file's text, and the file shared by games
// that end at the same moment or find it damaged.
#include "state/hall_of_fame.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "state/score_file.hpp"
#include "support/file_contents.hpp"
#include "support/scratch_folder.hpp"

namespace torvanex {
namespace {

using testing_support::file_contents;
using testing_support::ScratchFolder;

HallOfFameEntry government(int years, int seats, const std::string& date,
                           const std::string& name = "Ann") {
  return {years, seats, (years + 4) / 5, date, name, "LABOUR", "retired"};
}

std::vector<std::string> names_of(const std::vector<HallOfFameEntry>& hall) {
  std::vector<std::string> names;
  for (const HallOfFameEntry& e : hall) names.push_back(e.name);
  return names;
}

TEST(HallOfFame, YearsThenSeatsThenTheEarlierEnd) {
  std::vector<HallOfFameEntry> hall;
  EXPECT_EQ(enter_hall_of_fame(hall, government(10, 300, "2026-01-01 10:00", "ten")), 1);
  EXPECT_EQ(enter_hall_of_fame(hall, government(15, 200, "2026-01-02 10:00", "more years")), 1);
  EXPECT_EQ(enter_hall_of_fame(hall, government(10, 350, "2026-01-03 10:00", "more seats")), 2);
  EXPECT_EQ(enter_hall_of_fame(hall, government(10, 300, "2025-12-31 10:00", "earlier")), 3);
  // A government equal in every way to one already there comes after it.
  EXPECT_EQ(enter_hall_of_fame(hall, government(10, 300, "2026-01-01 10:00", "same")), 5);
  EXPECT_EQ(names_of(hall),
            (std::vector<std::string>{"more years", "more seats", "earlier", "ten", "same"}));
}

TEST(HallOfFame, KeepsTheBestTen) {
  std::vector<HallOfFameEntry> hall;
  for (int years = 1; years <= 10; ++years)
    enter_hall_of_fame(hall, government(years, 0, "2026-01-01 10:00"));
  EXPECT_EQ(enter_hall_of_fame(hall, government(1, 0, "2026-01-02 10:00", "too short")), 0);
  EXPECT_EQ(enter_hall_of_fame(hall, government(20, 0, "2026-01-02 10:00", "best")), 1);
  ASSERT_EQ(hall.size(), hall_of_fame_places);
  EXPECT_EQ(hall.front().name, "best");
  EXPECT_EQ(hall.back().years, 2);
}

TEST(HallOfFame, TextReadsBackAsWritten) {
  std::vector<HallOfFameEntry> hall;
  enter_hall_of_fame(hall, government(12, 341, "2026-12-24 14:31", "Ann\tLee\x1b[2J"));
  enter_hall_of_fame(hall, government(5, 0, "2026-12-24 14:32", std::string(300, 'x')));
  const Result<std::vector<HallOfFameEntry>> read = read_hall_of_fame_text(hall_of_fame_text(hall));
  ASSERT_TRUE(read) << read.why();
  ASSERT_EQ(read->size(), 2u);
  // No control character reaches the file, and no field is longer than 255.
  EXPECT_EQ((*read)[0].name, "AnnLee[2J");
  EXPECT_EQ((*read)[1].name, std::string(255, 'x'));
  EXPECT_EQ((*read)[0].seats, 341);
  EXPECT_EQ((*read)[0].date, "2026-12-24 14:31");
}

TEST(HallOfFame, TextsThatAreNotOneAreRefused) {
  const std::string heading = "TORVANEX HALL OF FAME 1\n";
  const std::string line = "5\t300\t1\t2026-12-24 14:31\tAnn\tLABOUR\tretired\n";
  std::string eleven = heading;
  for (int i = 0; i < 11; ++i) eleven += line;
  for (const std::string& text :
       {std::string("player score\n"), heading + "5\t300\t1\t2026-12-24\tAnn\tLABOUR\tretired\n",
        heading + "-5\t300\t1\t2026-12-24 14:31\tAnn\tLABOUR\tretired\n",
        heading + "5\t300\t1\t2026-12-24 14:31\tAnn\tLABOUR\n",
        heading + line.substr(0, line.size() - 1), eleven}) {
    const Result<std::vector<HallOfFameEntry>> read = read_hall_of_fame_text(text);
    ASSERT_FALSE(read) << text;
    EXPECT_FALSE(read.why().empty());
  }
  EXPECT_TRUE(read_hall_of_fame_text(heading));
}

// Games ending at the same moment each wait for the lock: every one of them gets in.
TEST(ScoreFile, GamesEndingAtOnceAllGetIn) {
  const ScratchFolder folder("scores");
  const std::string path = folder / "deep/er/scores";
  constexpr int games = 5;
  constexpr int ends_each = 2;
  std::vector<pid_t> children;
  for (int g = 0; g < games; ++g) {
    const pid_t child = ::fork();
    if (child == 0) {
      ScoreFile scores(path, true);
      std::vector<std::string> notes;
      for (int i = 0; i < ends_each; ++i)
        if (scores.enter(government(1 + g * ends_each + i, 0, "2026-01-01 10:00"), notes) <= 0)
          ::_exit(1);
      ::_exit(notes.empty() ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::string> notes;
  const std::vector<HallOfFameEntry> hall = ScoreFile(path, true).read(notes);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(hall.size(), static_cast<size_t>(games * ends_each));
  for (int i = 0; i < games * ends_each; ++i) EXPECT_EQ(hall[i].years, games * ends_each - i);
}

// A lock another game never lets go holds a game's end up for a few seconds only, then one line
// says why the government could not get in, and the file is left as it was.
TEST(ScoreFile, ALockNeverLetGoHoldsAGameUpForSecondsOnly) {
  const ScratchFolder folder("scores");
  const std::string path = folder / "scores";
  const int held = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  const pid_t holder = ::fork();  // a lock of another process: flock is per open file
  if (holder == 0) {
    const int own = ::open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ::flock(own, LOCK_EX);
    ::pause();
    ::_exit(0);
  }
  ::usleep(200000);
  std::vector<std::string> notes;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ScoreFile(path, false).enter(government(7, 0, "2026-01-01 10:00"), notes), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(held);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "torvanex: the hall of fame " + path +
                          " could not be locked (another game held it too long).");
  EXPECT_FALSE(std::ifstream(path).good());
}

// Another program's file, or a damaged one, is set aside with one line and a new one begun.
TEST(ScoreFile, ADamagedFileIsSetAside) {
  const ScratchFolder folder("scores");
  const std::string path = folder / "scores";
  std::ofstream(path) << "HIGH SCORES\nAAA 1000\n";
  ScoreFile scores(path, false);
  std::vector<std::string> notes;
  EXPECT_EQ(scores.enter(government(7, 0, "2026-01-01 10:00"), notes), 1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("set aside as " + path + ".damaged-"), std::string::npos) << notes[0];
  const std::string set_aside = notes[0].substr(notes[0].find(path + ".damaged-"));
  EXPECT_EQ(file_contents(set_aside.substr(0, set_aside.find(' '))), "HIGH SCORES\nAAA 1000\n");
  notes.clear();
  const std::vector<HallOfFameEntry> hall = scores.read(notes);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(hall.size(), 1u);
  EXPECT_EQ(hall[0].years, 7);
}

// What a game finds where the hall of fame should be, made in the folder it lives in.
struct NotAHallOfFame {
  const char* what;
  void (*make)(const std::string& path);
};

// Enters a government as a player who is not the superuser (who could read any file), in a
// process of its own: the place it got, or -2 when the game found nothing to say.
int place_as_a_player(const std::string& folder, const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t somebody = 65534;
    if (::geteuid() == 0 && (::chown(folder.c_str(), somebody, somebody) != 0 ||
                             ::chown(path.c_str(), somebody, somebody) != 0 ||
                             ::setgid(somebody) != 0 || ::setuid(somebody) != 0))
      ::_exit(100);
    std::vector<std::string> notes;
    const int place = ScoreFile(path, false).enter(government(7, 0, "2026-01-01 10:00"), notes);
    const bool one_line_set_aside =
        notes.size() == 1 &&
        notes[0].find("set aside as " + path + ".damaged-") != std::string::npos;
    ::_exit(one_line_set_aside ? place : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whatever is in the way, the game does not stop at it: it is set aside with one line, and the
// government takes first place in a new file.
TEST(ScoreFile, WhatIsNotAFileOfItsOwnIsSetAside) {
  const NotAHallOfFame cases[] = {
      {"a folder", [](const std::string& path) { ::mkdir(path.c_str(), 0700); }},
      {"a pipe nobody writes to", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
      {"a file nobody may read",
       [](const std::string& path) {
         std::ofstream(path) << "TORVANEX HALL OF FAME 1\n";
         ::chmod(path.c_str(), 0);
       }},
  };
  for (const NotAHallOfFame& c : cases) {
    const ScratchFolder folder("scores");
    const std::string path = folder / "scores";
    c.make(path);
    EXPECT_EQ(place_as_a_player(folder.path(), path), 1) << c.what;
  }
}

TEST(ScoreFile, LivesUnderTheDataHome) {
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
  // The path, or why there is none.
  const auto path = [] {
    const Result<std::string> file = default_score_file();
    return file ? *file : "none: " + file.why();
  };
  ::setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(path(), "/data/torvanex/scores");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::setenv("HOME", "/home/ann", 1);
  EXPECT_EQ(path(), "/home/ann/.local/share/torvanex/scores");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(path(), "/home/ann/.local/share/torvanex/scores");
  ::setenv("HOME", "relative", 1);
  EXPECT_EQ(path(), "none: neither XDG_DATA_HOME nor HOME is an absolute path");
  ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace torvanex
