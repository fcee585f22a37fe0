// The game's one source of random numbers: uniform reals in [0, 1), re-seedable with a whole
// number, the same sequence on every platform for the same seed.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace torvanex {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 0) : engine_(seed) {}

  // Starts the sequence again from a whole number: the same seed, the same game.
  void seed(std::uint32_t seed) { engine_.seed(seed); }

  // The top 24 bits of the next 32-bit draw, scaled into [0, 1): exact in single precision.
  // Draws put ahead with `put_ahead` come first.
  float uniform() {
    if (!ahead_.empty()) {
      const float r = ahead_.front();
      ahead_.pop_front();
      return r;
    }
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
  }

  // Makes the next draws these values, in order, before the sequence goes on; a test uses it to
  // give a screen a chosen series of draws (a digit d is put ahead as d / 10 + 0.05).
  void put_ahead(std::initializer_list<float> draws) { ahead_.insert(ahead_.end(), draws); }
  // How many of the values put ahead are still to be drawn.
  std::size_t draws_ahead() const { return ahead_.size(); }

 private:
  std::mt19937 engine_;
  std::deque<float> ahead_;
};

}  // namespace torvanex
