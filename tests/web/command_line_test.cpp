// The server's command line: what it refuses, and what it says about itself.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/shell_command.hpp"

namespace {

using torvanex::testing_support::run_shell;

// A bad command line is told first (what is wrong and why), then how it is written.
TEST(WebCommandLine, RefusesWhatItDoesNotKnowAndSaysWhy) {
  // The messages shared by several cases stop before the refused value: a case adds ", not '...'"
  // when a value was given, and leaves it off when the option came last with nothing after it.
  const std::string listen =
      "--listen needs HOST:PORT, such as 127.0.0.1:8080, localhost:8080 "
      "or [::1]:8080";
  const std::string count = " needs a whole number from 1 to 1000000";
  const std::string seconds = " needs a number of seconds above 0, up to 10000000";
  // The arguments pass through a shell, so the single quotes are its own: they keep the escape
  // character's argument whole and make '' an empty argument. That escape character must come back
  // as '?', or printing the message would send a control sequence to the terminal. An IPv6 address
  // needs its brackets, as its own colons would hide where the port begins.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--bogus", "unknown option '--bogus'"},
      {"'--x\x1b[2J'", "unknown option '--x?[2J'"},
      {"extra", "unexpected argument 'extra'"},
      {"--listen", listen},
      {"--listen 8080", listen + ", not '8080'"},
      {"--listen 127.0.0.1:99999", listen + ", not '127.0.0.1:99999'"},
      {"--listen [::1:80", listen + ", not '[::1:80'"},
      {"--listen ::1:80", listen + ", not '::1:80'"},
      {"--listen example.org:80", listen + ", not 'example.org:80'"},
      {"--max-games 0", "--max-games" + count + ", not '0'"},
      {"--max-games", "--max-games" + count},
      {"--max-per-ip -1", "--max-per-ip" + count + ", not '-1'"},
      {"--grace x", "--grace" + seconds + ", not 'x'"},
      {"--idle-timeout 0", "--idle-timeout" + seconds + ", not '0'"},
      {"--ping-interval x", "--ping-interval" + seconds + ", not 'x'"},
      {"--data", "--data needs a folder's name"},
      {"--game ''", "--game needs a program's path, not ''"}};
  for (const auto& [args, fault] : cases) {
    const auto run = run_shell(std::string(TORVANEX_WEB_BINARY) + " " + args);
    EXPECT_EQ(run.status, 2) << args;
    // Searching backwards from position 0 can match only at the very start, so the fault must come
    // before the usage, with nothing ahead of it.
    EXPECT_EQ(
        run.out.rfind("torvanex-web: " + fault + "\nusage: torvanex-web [--listen HOST:PORT]", 0),
        0u)
        << args << "\n"
        << run.out;
  }
}

TEST(WebCommandLine, HelpNamesEveryOptionAndVersionSaysWhatItIs) {
  const auto help = run_shell(std::string(TORVANEX_WEB_BINARY) + " --help");
  EXPECT_EQ(help.status, 0);
  // The two leading spaces tie each option to its own indented entry in the help; a mention in the
  // usage line, after a bracket, does not count.
  for (const char* option : {"--listen HOST:PORT", "--data DIR", "--max-games N", "--max-per-ip N",
                             "--idle-timeout SECONDS", "--grace SECONDS", "--ping-interval SECONDS",
                             "--behind-tls", "--cap-at-limits", "--game PATH", "--version"})
    EXPECT_NE(help.out.find(std::string("  ") + option), std::string::npos) << option;
  EXPECT_EQ(
      run_shell(std::string(TORVANEX_WEB_BINARY) + " --version").out.rfind("torvanex-web ", 0), 0u);
}

// The command line itself is well formed, so the status is 1 and not the 2 of a bad one. Port 0
// lets the system pick a free port, so no other test's server can be in the way.
TEST(WebCommandLine, AMissingGameIsSaidAtOnce) {
  const auto run =
      run_shell(std::string(TORVANEX_WEB_BINARY) +
                " --listen 127.0.0.1:0 --data /tmp/unused --game /nonexistent/torvanex");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("no game to run at /nonexistent/torvanex"), std::string::npos) << run.out;
}

}  // namespace
