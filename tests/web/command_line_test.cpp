// The server's command line: what it refuses, and what it says about itself.
#include <gtest/gtest.h>

#include <string>

#include "support/shell_command.hpp"

namespace {

using torvanex::testing_support::run_shell;

TEST(WebCommandLine, RefusesWhatItDoesNotKnow) {
  for (const char* args : {"--bogus", "--listen", "--listen 8080", "--listen 127.0.0.1:99999",
                           "--listen [::1:80", "--max-games 0", "--max-per-ip -1", "--grace x",
                           "--idle-timeout 0", "--data", "--game ''", "extra"}) {
    const auto run = run_shell(std::string(TORVANEX_WEB_BINARY) + " " + args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out.rfind("usage: torvanex-web [--listen HOST:PORT]", 0), 0u) << args << run.out;
  }
}

TEST(WebCommandLine, HelpNamesEveryOptionAndVersionSaysWhatItIs) {
  const auto help = run_shell(std::string(TORVANEX_WEB_BINARY) + " --help");
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--listen HOST:PORT", "--data DIR", "--max-games N", "--max-per-ip N",
        "--idle-timeout SECONDS", "--grace SECONDS", "--behind-tls", "--game PATH", "--version"})
    EXPECT_NE(help.out.find(std::string("  ") + option), std::string::npos) << option;
  EXPECT_EQ(
      run_shell(std::string(TORVANEX_WEB_BINARY) + " --version").out.rfind("torvanex-web ", 0), 0u);
}

TEST(WebCommandLine, AMissingGameIsSaidAtOnce) {
  const auto run =
      run_shell(std::string(TORVANEX_WEB_BINARY) +
                " --listen 127.0.0.1:0 --data /tmp/unused --game /nonexistent/torvanex");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("no game to run at /nonexistent/torvanex"), std::string::npos) << run.out;
}

}  // namespace
