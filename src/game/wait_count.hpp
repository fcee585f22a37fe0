// The load-or-new prompt's wait count: how it climbs with each poll that finds no key, when it
// starts again and when it gives up waiting and takes the load path; and how long the prompt
// can sleep before any of that shows.
#pragma once

#include <string>

#include "seam/console.hpp"
#include "state/random_source.hpp"

namespace torvanex {

struct WaitCount {
  float limit = 0;
  float step = 0;
  float count = 0;

  // Draws a new limit, then a new step; the count starts again at 1.
  void restart(DrawSource& rng);
  // The count has passed its limit: the prompt takes the load path without a key.
  bool over_limit() const { return count > limit; }
  // The count has reached 1000: the prompt draws a new limit and step.
  bool spent() const { return count >= 1000.0f; }
  // One poll found no key.
  void climb() { count += step; }
};

// How many polls, from the one about to be made, can find no key before the count takes the
// load path by itself; `most` if it does not by then. Worked out on a copy of the count, with
// the new limits and steps drawn from `ahead`, a source that goes on as the game's will.
int polls_before_load_path(WaitCount wait, DrawSource& ahead, int most);

// The prompt's keyboard polls, waited for as many at a time as the count allows: the terminal
// sleeps through them at once, and the polls that found no key are handed out one by one.
class PromptPolls {
 public:
  explicit PromptPolls(Console& con) : con_(con) {}

  // The key of the next poll, or the empty text.
  std::string next(const WaitCount& wait, const RandomSource& rng);
  // Polls already waited through are being counted; the screen shows the prompt already.
  bool catching_up() const { return empty_polls_ > 0; }

 private:
  Console& con_;
  int empty_polls_ = 0;  // polls already waited through that found no key, not yet handed out
  std::string key_;      // the key that came after them
};

}  // namespace torvanex
