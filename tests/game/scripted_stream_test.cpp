// Whole games played from a key script with a fixed seed, compared byte for byte with the
// reference streams.
#include <gtest/gtest.h>

#include <string>

#include "game/driver.hpp"
#include "support/fixture_file.hpp"
#include "support/game_options.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::read_fixture;

// Plays the keys until they run out, as a script on stdin would.
std::string play(const std::string& keys, std::uint32_t seed) {
  TestTerminal terminal(keys);
  EXPECT_THROW(run_game(terminal.out(), testing_support::game_options(seed, "12:34:56")),
               InputEnded);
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

class ReferenceStream : public testing::TestWithParam<const char*> {};

TEST_P(ReferenceStream, MatchesByteForByte) {
  const std::string base = std::string("scripted/") + GetParam();
  const std::string keys = read_fixture(base + ".keys");
  const auto seed = static_cast<std::uint32_t>(std::stoul(read_fixture(base + ".seed")));
  const std::string want = read_fixture(base + ".out");
  const std::string got = play(keys, seed);
  EXPECT_EQ(first_difference(got, want), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceStream,
                         testing::Values("startup", "first-year", "budget-year"));

}  // namespace
}  // namespace torvanex
