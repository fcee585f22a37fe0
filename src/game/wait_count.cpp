// The load-or-new prompt's wait count and its polls.
#include "game/wait_count.hpp"

#include <utility>

namespace torvanex {

namespace {

// The longest sleep at the prompt, in polls (of about 10 ms): a minute.
constexpr int longest_sleep = 6000;

}  // namespace

void WaitCount::restart(DrawSource& rng) {
  limit = rng.uniform() * 100000.0f;
  step = rng.uniform() * 10.0f + 2.0f;
  count = 1.0f;
}

int polls_before_load_path(WaitCount wait, DrawSource& ahead, int most) {
  for (int polls = 1; polls < most; ++polls) {
    wait.climb();
    while (!wait.over_limit() && wait.spent()) wait.restart(ahead);
    if (wait.over_limit()) return polls;
  }
  return most;
}

std::string PromptPolls::next(const WaitCount& wait, const RandomSource& rng) {
  if (empty_polls_ == 0 && key_.empty()) {
    RandomSource ahead = rng.look_ahead();
    Console::PolledKey polled =
        con_.poll_key_within(polls_before_load_path(wait, ahead, longest_sleep));
    empty_polls_ = polled.empty_polls;
    key_ = std::move(polled.key);
  }
  if (empty_polls_ > 0) {
    --empty_polls_;
    return "";
  }
  return std::exchange(key_, "");
}

}  // namespace torvanex
