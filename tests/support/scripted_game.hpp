// Whole games for tests: the driver played from a terminal's key script, with a fixed seed and
// clock, until the keys run out as a script's keys on stdin would.
#pragma once

#include <string>

#include "game/driver.hpp"
#include "support/game_options.hpp"
#include "support/test_terminal.hpp"

namespace torvanex::testing_support {

// A new game of Ann's for party 1, confirmed, without instructions.
inline const std::string new_game_keys = "  Ann\r1y";
// A year of that game with Budget Day left as it stood: the space bar at the two reports and at
// the taxes, the benefits and the reforms, then "N" at the review.
inline const std::string unchanged_year_keys = "     N";
// A year of that game whose Budget Day spends 1000 on each of the five reforms, then "N" at the
// review (a key the next screen ignores when a social reform was recognised and no review came).
inline const std::string reforming_year_keys = "    11000\r21000\r31000\r41000\r51000\r N";
// The whole first term: four reforming years, the two reports of the fifth and the election it
// wins, with the space bar at the banner; it ends at the end-of-term menu.
inline const std::string one_term_keys = new_game_keys + reforming_year_keys + reforming_year_keys +
                                         reforming_year_keys + reforming_year_keys + "   ";

// Plays the game from `t`'s keys until they run out, leaving the screen as it then stands; a game
// that ends before its keys do fails the test.
inline void play_until_keys_run_out(TestTerminal& t,
                                    const DriverOptions& options = game_options()) {
  EXPECT_THROW(run_game(t.out(), options), Stop) << "the game ended before its keys";
}

}  // namespace torvanex::testing_support
