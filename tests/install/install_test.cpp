// make install puts the programs, their compressed manual pages and the package's notices under
// DESTDIR and PREFIX, and make uninstall takes them away again with the folders it made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/fixture_file.hpp"
#include "support/scratch_folder.hpp"
#include "support/shell_command.hpp"

namespace {

namespace fs = std::filesystem;
using torvanex::testing_support::file_contents;
using torvanex::testing_support::have_program;
using torvanex::testing_support::run_shell;

// The same folder goes to make as BUILD_RELEASE and is searched for the optional server, so the
// expected files follow the build being installed.
const fs::path build_dir = TORVANEX_BUILD_DIR;

// Every file under `root`, as a path relative to it; with `folders`, every folder too.
std::set<std::string> entries_under(const fs::path& root, bool folders = false) {
  // The iterator throws when `root` does not exist, so a check that a tree is empty also needs
  // `root` itself to be there still.
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (folders || !entry.is_directory()) found.insert(fs::relative(entry.path(), root).string());
  return found;
}

// What an install under `prefix` (without its leading "/") holds: the game, its page and the
// notices, and the server's parts when this build has the server.
std::set<std::string> expected_files(const std::string& prefix) {
  std::set<std::string> files = {prefix + "/games/torvanex",
                                 prefix + "/share/man/man6/torvanex.6.gz",
                                 prefix + "/share/doc/torvanex/copyright",
                                 prefix + "/share/doc/torvanex/README.md",
                                 prefix + "/share/doc/torvanex/changelog.gz",
                                 prefix + "/share/torvanex/installed"};
  if (fs::exists(build_dir / "torvanex-web")) {
    files.insert(prefix + "/games/torvanex-web");
    files.insert(prefix + "/share/man/man6/torvanex-web.6.gz");
    files.insert(prefix + "/lib/systemd/system/torvanex-web.service");
    // Relative paths keep their subfolders: a page "a/b.html" is expected at
    // "share/torvanex/web/a/b.html" under the prefix.
    for (const std::string& page : entries_under(build_dir / "web"))
      files.insert(prefix + "/share/torvanex/web/" + page);
  }
  return files;
}

class Install : public testing::TestWithParam<std::string> {
 protected:
  // A skip raised in SetUp keeps the test body from running.
  void SetUp() override {
    if (!have_program("make")) GTEST_SKIP() << "make is not installed";
  }

  // make install of this build, as a parent make would not have it.
  int make(const std::string& target) const {
    // Variables inherited from an outer make would pass its flags on to this one, so they are
    // unset first. Only standard output is dropped.
    return run_shell("env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -s -C '" TORVANEX_SOURCE_DIR
                     "' " +
                     target + " BUILD_RELEASE='" + build_dir.string() + "' DESTDIR='" +
                     destdir_.string() + "' PREFIX='" + GetParam() + "' >/dev/null")
        .status;
  }

  fs::path installed(const std::string& path) const { return destdir_ / prefix() / path; }
  // Joining an absolute path to a fs::path discards the left side, so "/usr/local" has to become
  // "usr/local" or installed() would point outside DESTDIR. The prefix must therefore begin with
  // "/".
  std::string prefix() const { return GetParam().substr(1); }

  // Declared before destdir_, which is initialised from it.
  const torvanex::testing_support::ScratchFolder scratch_{"destdir"};
  const fs::path destdir_ = scratch_.path();
};

TEST_P(Install, PutsExactlyTheProgramsPagesAndNotices) {
  ASSERT_EQ(make("install-built"), 0);
  // Comparing whole sets fails on a file too many as well as on a missing one.
  EXPECT_EQ(entries_under(destdir_), expected_files(prefix()));
  // Compared inside EXPECT_TRUE so that a mismatch does not print both binaries.
  EXPECT_TRUE(file_contents(installed("games/torvanex")) == file_contents(TORVANEX_BINARY));
  EXPECT_EQ(run_shell("gzip -dc '" + installed("share/man/man6/torvanex.6.gz").string() + "'").out,
            file_contents(TORVANEX_SOURCE_DIR "/man/torvanex.6"));
  struct stat info {};
  ASSERT_EQ(stat(installed("games/torvanex").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  if (fs::exists(installed("lib/systemd/system/torvanex-web.service"))) {
    // The unit must name the path under PREFIX alone, without DESTDIR. The closing blank makes the
    // program name match in full.
    EXPECT_NE(file_contents(installed("lib/systemd/system/torvanex-web.service"))
                  .find("ExecStart=" + GetParam() + "/games/torvanex-web "),
              std::string::npos)
        << "the unit starts the server this install put in place";
  }
}

TEST_P(Install, IsUndoneByUninstallFoldersAndAll) {
  ASSERT_EQ(make("install-built"), 0);
  // This run finds the folders already made by the first, yet uninstall must still remove them.
  ASSERT_EQ(make("install-built"), 0) << "installing again over an install is no error";
  ASSERT_EQ(make("uninstall"), 0);
  // Folders are listed too, so even an empty one left behind fails.
  EXPECT_TRUE(entries_under(destdir_, true).empty());
  EXPECT_EQ(make("uninstall"), 0) << "uninstalling twice is no error";
}

TEST_P(Install, LeavesTheFoldersItFoundInPlace) {
  // Also creates the parents "share" and "share/man"; "games" and "share/torvanex" are left for
  // the install to make.
  fs::create_directories(installed("share/man/man6"));
  ASSERT_EQ(make("install-built"), 0);
  ASSERT_EQ(make("uninstall"), 0);
  EXPECT_TRUE(fs::is_directory(installed("share/man/man6")));
  EXPECT_FALSE(fs::exists(installed("games")));
  EXPECT_FALSE(fs::exists(installed("share/torvanex")));
}

INSTANTIATE_TEST_SUITE_P(Prefixes, Install, testing::Values("/usr/local", "/opt/torvanex"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores:
                           // "/usr/local" becomes "usr_local".
                           std::string name = info.param.substr(1);
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

}  // namespace
