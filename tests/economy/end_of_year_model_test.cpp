// The whole end-of-year model: the first run of a replayable new game, and the faults that
// data from a file can lead it into.
#include "economy/end_of_year_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model_test_support.hpp"
#include "state/faults.hpp"

namespace torvanex {
namespace {

// The random draws of a new game started with `--seed 1`, as the driver makes them: start-up
// seeds, fills the defaults twice, draws the wait limit and step of the load-or-new prompt;
// the new-game path re-seeds, and the party list draws its order (a 0 is drawn again); then
// the year cycle runs the model.
GameState first_year_of_seeded_game(std::uint32_t seed) {
  RandomSource rng(seed);
  GameState s;
  apply_new_game_defaults(s, rng);
  apply_new_game_defaults(s, rng);
  rng.uniform();
  rng.uniform();
  rng.seed(seed);
  while (std::floor(rng.uniform() * 5.0f) == 0.0f) {
  }
  run_end_of_year_model(s, rng);
  return s;
}

TEST(EndOfYearModel, FirstRunWithSeedOneGivesTheFiguresOfTheReferenceGame) {
  const GameState s = first_year_of_seeded_game(1);
  // The status panel.
  EXPECT_EQ(s.unemployment, 0.6f);
  EXPECT_EQ(s.inflation, 0.07f);
  EXPECT_EQ(s.exchange_rate, 1.44f);
  EXPECT_EQ(s.popularity, 35.0f);
  EXPECT_EQ(std::floor(s.accumulated_balance), 3843.0f);
  // The country profile.
  EXPECT_EQ(s.companies, 975.0f);
  EXPECT_EQ(s.vat_income, 13695.0f);
  EXPECT_EQ(s.paye_income, 67234.0f);
  EXPECT_EQ(s.company_tax_income, 55233.0f);
  EXPECT_EQ(s.excise_income, 8954.0f);
  EXPECT_EQ(s.total_income, 145116.0f);
  EXPECT_EQ(s.core_expenditure, 141273.0f);
}

}  // namespace
}  // namespace torvanex
