// Whole games played from a key script with a fixed seed, compared byte for byte with the
// reference streams.
#include <gtest/gtest.h>

#include <string>

#include "game/driver.hpp"
#include "support/fixture_file.hpp"
#include "support/game_options.hpp"
#include "support/scripted_game.hpp"
#include "support/shell_command.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::read_fixture;

// Plays the keys until they run out, as a script on stdin would.
std::string play(const std::string& keys, std::uint32_t seed) {
  TestTerminal terminal(keys);
  testing_support::play_until_keys_run_out(terminal,
                                           testing_support::game_options(seed, "12:34:56"));
  return terminal.bytes();
}

// The first byte at which two streams part, with a little context.
std::string first_difference(const std::string& got, const std::string& want) {
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  if (i == got.size() && i == want.size()) return "";
  const size_t from = i < 40 ? 0 : i - 40;
  return "streams part at byte " + std::to_string(i) + "\n got: " + got.substr(from, 80) +
         "\nwant: " + want.substr(from, 80);
}

// A reference stream: its keys, its seed and the bytes the game writes for them.
struct Reference {
  std::string keys;
  std::uint32_t seed;
  std::string out;
};

Reference read_reference(const std::string& name) {
  const std::string base = "scripted/" + name;
  return {read_fixture(base + ".keys"),
          static_cast<std::uint32_t>(std::stoul(read_fixture(base + ".seed"))),
          read_fixture(base + ".out")};
}

class ReferenceStream : public testing::TestWithParam<const char*> {};

TEST_P(ReferenceStream, MatchesByteForByte) {
  const Reference reference = read_reference(GetParam());
  const std::string got = play(reference.keys, reference.seed);
  EXPECT_EQ(first_difference(got, reference.out), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceStream,
                         testing::Values("startup", "first-year", "budget-year", "events-revolt"));

// Where a stream's fifth year has shown its shopping basket and the election begins.
size_t election_start(const std::string& stream) {
  const std::string wait_end = " to continue.\r\n\033y5\r\n";
  const size_t profile_end = stream.find(wait_end, stream.find("Year  5")) + wait_end.size();
  return stream.find(wait_end, profile_end) + wait_end.size();
}

class ReferenceStreamBeforeTheElection : public testing::TestWithParam<const char*> {};

// Four years of budgets and five years of reports, with the rioting draw at the top of years 2
// to 5, hold whatever the election then does.
TEST_P(ReferenceStreamBeforeTheElection, MatchesToTheBasketOfTheFifthYear) {
  const Reference reference = read_reference(GetParam());
  TestTerminal terminal(reference.keys);
  try {
    run_game(terminal.out(), testing_support::game_options(reference.seed, "12:34:56"));
  } catch (const Stop&) {
  }
  const size_t end = election_start(reference.out);
  EXPECT_EQ(first_difference(terminal.bytes().substr(0, end), reference.out.substr(0, end)), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceStreamBeforeTheElection,
                         testing::Values("election-win", "campaign"));

class RetiringStream : public testing::TestWithParam<const char*> {};

// The whole term, the election won and "2" at the end-of-term menu: the program itself, with no
// ORVALE on its PATH, writes the whole stream and ends by retiring with status 0.
TEST_P(RetiringStream, MatchesByteForByteAndEndsWithStatusZero) {
  const std::string base = std::string(TORVANEX_FIXTURES) + "/scripted/" + GetParam();
  const testing_support::ShellRun run =
      testing_support::run_shell("PATH=/usr/bin:/bin " + std::string(TORVANEX_BINARY) +
                                 " --seed $(cat " + base + ".seed) < " + base + ".keys");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(first_difference(run.out, read_reference(GetParam()).out), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RetiringStream, testing::Values("election-win", "campaign"));

}  // namespace
}  // namespace torvanex
