// The limits on games as the kernel's files say them, read from a folder of stand-ins: the
// pseudo-terminals left, and the control group's tasks and memory in either version of the
// control groups, with the tightest folder of a group's hierarchy winning.
#include "web/ceilings.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace torvanex::web {
namespace {

namespace fs = std::filesystem;

// One machine as its files describe it. A name in neither `games` nor `absent` is left unchecked,
// so a case lists just the ceilings it is about.
struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // path under the root: its text
  std::map<std::string, long> games;         // ceiling: the games it leaves room for
  std::map<std::string, std::string> raise;  // ceiling: what its advice says, in part
  std::vector<std::string> absent;           // ceilings there must not be
};

// Far more games than any case leaves room for, so the advice on raising a limit has a target
// above it.
constexpr long wanted = 10000;
constexpr long one_gib = 1L << 30;

class GameCeilings : public ::testing::TestWithParam<Case> {
 protected:
  // mkdtemp writes the folder's final name over the X's in place, hence the mutable string. Each
  // test gets a root of its own.
  GameCeilings() {
    std::string folder = (fs::temp_directory_path() / "ceilings_XXXXXX").string();
    root_ = ::mkdtemp(folder.data());
  }
  ~GameCeilings() override { fs::remove_all(root_); }

  // Lays the files out under the root, then asks for the ceilings with that root standing where
  // the machine's own would.
  std::vector<Ceiling> ceilings_of(const std::map<std::string, std::string>& files) const {
    for (const auto& [path, text] : files) {
      fs::create_directories((root_ / path).parent_path());
      // The stream is a temporary: it closes at the end of the statement, so the text is on disk
      // before the ceilings are read.
      std::ofstream(root_ / path) << text;
    }
    return game_ceilings({root_}, wanted, 10);
  }

  fs::path root_;
};

// The same name may come up more than once, as when several folders of a hierarchy set a limit;
// the one with the fewest games is returned, or nothing when the name is missing.
std::optional<Ceiling> named(const std::vector<Ceiling>& ceilings, const std::string& name) {
  std::optional<Ceiling> tightest;
  for (const Ceiling& ceiling : ceilings)
    if (ceiling.name == name && (!tightest || ceiling.games < tightest->games)) tightest = ceiling;
  return tightest;
}

TEST_P(GameCeilings, NameEachLimitWithTheRoomItLeavesAndHowToRaiseIt) {
  const Case& c = GetParam();
  const std::vector<Ceiling> ceilings = ceilings_of(c.files);
  for (const auto& [name, games] : c.games) {
    const auto ceiling = named(ceilings, name);
    // Stops the test here, since the lines below dereference the ceiling.
    ASSERT_TRUE(ceiling) << name;
    EXPECT_EQ(ceiling->games, games) << name << ": " << ceiling->detail;
    if (c.raise.contains(name))
      EXPECT_NE(ceiling->raise.find(c.raise.at(name)), std::string::npos) << ceiling->raise;
  }
  for (const std::string& name : c.absent) EXPECT_FALSE(named(ceilings, name)) << name;
}

const std::string v2_group = "sys/fs/cgroup/system.slice/torvanex-web.service/";

// Room is the limit less what is in use: 4096 - 4000 leaves 96 pseudo-terminals, 512 - 1 leaves
// 511 tasks. Advice adds the 10000 games wanted to what is in use: 1 + 10000 gives TasksMax=10001,
// and 14064 is 4000 + 10000 and 64 more. In the last case the child's huge memory limit gives way
// to its parent's 1 GiB, while tasks come from the child, 300 - 100 = 200.
INSTANTIATE_TEST_SUITE_P(
    Machines, GameCeilings,
    ::testing::Values(
        Case{"PseudoTerminalsLeft",
             {{"proc/sys/kernel/pty/max", "4096\n"}, {"proc/sys/kernel/pty/nr", "4000\n"}},
             {{"pseudo-terminals", 96}},
             {{"pseudo-terminals", "sysctl kernel.pty.max=14064"}},
             {"memory"}},
        Case{"SecondVersionGroup",
             {{"proc/self/cgroup", "0::/system.slice/torvanex-web.service\n"},
              {"sys/fs/cgroup/cgroup.controllers", "memory pids\n"},
              {v2_group + "memory.max", std::to_string(one_gib) + "\n"},
              {v2_group + "memory.current", std::to_string(64L << 20) + "\n"},
              {v2_group + "pids.max", "512\n"},
              {v2_group + "pids.current", "1\n"}},
             {{"memory", (one_gib - (64L << 20)) / memory_per_game}, {"tasks", 511}},
             {{"memory", "MemoryMax=7564M"}, {"tasks", "TasksMax=10001"}},
             {"pseudo-terminals"}},
        Case{"SecondVersionWithoutLimits",
             {{"proc/self/cgroup", "0::/user.slice\n"},
              {"sys/fs/cgroup/cgroup.controllers", "memory pids\n"},
              {"sys/fs/cgroup/user.slice/memory.max", "max\n"},
              {"sys/fs/cgroup/user.slice/pids.max", "max\n"}},
             {},
             {},
             {"memory"}},
        Case{"FirstVersionTheTighterParentHolds",
             {{"proc/self/cgroup", "9:pids:/a/b\n4:memory:/a/b\n0::/a/b\n"},
              {"sys/fs/cgroup/memory/a/b/memory.limit_in_bytes", "9223372036854771712\n"},
              {"sys/fs/cgroup/memory/a/memory.limit_in_bytes", std::to_string(one_gib) + "\n"},
              {"sys/fs/cgroup/memory/a/memory.usage_in_bytes", "0\n"},
              {"sys/fs/cgroup/pids/a/b/pids.max", "300\n"},
              {"sys/fs/cgroup/pids/a/b/pids.current", "100\n"}},
             {{"memory", one_gib / memory_per_game}, {"tasks", 200}},
             {},
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The smallest count stands in the middle, so taking the first or the last entry would fail; an
// empty list gives a null pointer.
TEST(LowestCeiling, NamesWhatStopsTheGames) {
  const std::vector<Ceiling> ceilings = {
      {"tasks", 511, "", ""}, {"pseudo-terminals", 96, "", ""}, {"memory", 1365, "", ""}};
  ASSERT_NE(lowest(ceilings), nullptr);
  EXPECT_EQ(lowest(ceilings)->name, "pseudo-terminals");
  EXPECT_EQ(lowest({}), nullptr);
}

}  // namespace
}  // namespace torvanex::web
