// make install puts exactly the program and its manual page under DESTDIR and PREFIX, and
// make uninstall takes them away again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/shell_command.hpp"

namespace {

namespace fs = std::filesystem;
using torvanex::testing_support::have_program;
using torvanex::testing_support::run_shell;

// The whole of a file, byte for byte.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under `root`, as a path relative to it.
std::set<std::string> files_under(const fs::path& root) {
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) found.insert(fs::relative(entry.path(), root).string());
  return found;
}

class Install : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string folder = testing::TempDir() + "destdir_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    destdir_ = folder;
  }
  void TearDown() override { fs::remove_all(destdir_); }

  // The install of this build, as make install runs it for the Release build.
  int install() const {
    return run_shell("DESTDIR='" + destdir_.string() + "' '" TORVANEX_CMAKE "' --install '" +
                     TORVANEX_BUILD_DIR + "' --prefix '" + GetParam() + "' >/dev/null")
        .status;
  }

  // make uninstall from the source tree, as a parent make would not have it.
  int uninstall() const {
    return run_shell("env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -s -C '" TORVANEX_SOURCE_DIR
                     "' uninstall DESTDIR='" +
                     destdir_.string() + "' PREFIX='" + GetParam() + "' >/dev/null")
        .status;
  }

  fs::path destdir_;
};

TEST_P(Install, PutsExactlyTheProgramAndItsPage) {
  ASSERT_EQ(install(), 0);
  const std::string prefix = GetParam().substr(1);
  const std::string program = prefix + "/bin/torvanex";
  const std::string manual = prefix + "/share/man/man6/torvanex.6";
  EXPECT_EQ(files_under(destdir_), (std::set<std::string>{program, manual}));
  EXPECT_TRUE(contents(destdir_ / program) == contents(TORVANEX_BINARY));
  EXPECT_TRUE(contents(destdir_ / manual) == contents(TORVANEX_SOURCE_DIR "/man/torvanex.6"));
  struct stat info {};
  ASSERT_EQ(stat((destdir_ / program).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST_P(Install, IsUndoneByUninstall) {
  if (!have_program("make")) GTEST_SKIP() << "make is not installed";
  ASSERT_EQ(install(), 0);
  ASSERT_EQ(uninstall(), 0);
  EXPECT_TRUE(files_under(destdir_).empty());
  EXPECT_EQ(uninstall(), 0) << "uninstalling twice is no error";
}

INSTANTIATE_TEST_SUITE_P(Prefixes, Install, testing::Values("/usr/local", "/opt/torvanex"),
                         [](const auto& info) {
                           std::string name = info.param.substr(1);
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

}  // namespace
