// Chosen draws for tests: the model and the screens are given the draws a test needs, ahead of a
// real sequence, instead of a seed searched for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "state/random_source.hpp"

namespace torvanex::testing_support {

// The uniform draw that a digit draw, floor(10 × r), turns into `digit` (0 to 9).
constexpr float draw_of_digit(int digit) { return static_cast<float>(digit) / 10.0f + 0.05f; }

// A draw source that gives the draws put ahead first, in order, then goes on with the sequence
// of its seed; it counts what it gives.
class ChosenDraws final : public DrawSource {
 public:
  explicit ChosenDraws(std::uint32_t seed = 0) : sequence_(seed) {}
  ChosenDraws(const std::vector<float>& draws, std::uint32_t seed) : sequence_(seed) {
    put_ahead(draws);
  }

  float uniform() override {
    ++made_;
    if (ahead_.empty()) return sequence_.uniform();
    const float draw = ahead_.front();
    ahead_.pop_front();
    return draw;
  }

  // Makes the next draws these values, in order, after any still ahead.
  void put_ahead(const std::vector<float>& draws) {
    ahead_.insert(ahead_.end(), draws.begin(), draws.end());
  }
  // How many of the draws put ahead are still to be given.
  std::size_t draws_ahead() const { return ahead_.size(); }
  // How many draws have been given, chosen or not.
  std::size_t draws_made() const { return made_; }

 private:
  RandomSource sequence_;
  std::deque<float> ahead_;
  std::size_t made_ = 0;
};

// The uniform draws that digit draws turn into `digits`.
inline std::vector<float> draws_of_digits(const std::vector<int>& digits) {
  std::vector<float> draws;
  for (int digit : digits) draws.push_back(draw_of_digit(digit));
  return draws;
}

// Makes the next digit draws of `rng` the given digits, in order.
inline void put_digits_ahead(ChosenDraws& rng, const std::vector<int>& digits) {
  rng.put_ahead(draws_of_digits(digits));
}

// A source whose next digit draws are `digits`; the sequence of `seed` follows them.
inline ChosenDraws source_with_digits_ahead(const std::vector<int>& digits,
                                            std::uint32_t seed = 0) {
  return ChosenDraws(draws_of_digits(digits), seed);
}

}  // namespace torvanex::testing_support
