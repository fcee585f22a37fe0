// The game's one source of random numbers: uniform reals in [0, 1), re-seedable with a whole
// number, the same sequence on every platform for the same seed.
#pragma once

#include <cstdint>
#include <random>

namespace torvanex {

// Where the game's draws come from, each a uniform real in [0, 1). Implemented by RandomSource
// (the game's own) and, for tests, by ChosenDraws (tests/support), which gives a test's chosen
// draws first. There is one per game, so none is copied.
class DrawSource {
 public:
  DrawSource() = default;
  DrawSource(const DrawSource&) = delete;
  DrawSource& operator=(const DrawSource&) = delete;
  virtual ~DrawSource() = default;

  // The next draw.
  virtual float uniform() = 0;
};

// The 32-bit Mersenne Twister, seeded with a whole number.
class RandomSource final : public DrawSource {
 public:
  explicit RandomSource(std::uint32_t seed = 0) : engine_(seed) {}

  // Starts the sequence again from a whole number: the same seed, the same game.
  void seed(std::uint32_t seed) { engine_.seed(seed); }

  // The top 24 bits of the next 32-bit draw, scaled into [0, 1): exact in single precision.
  float uniform() override { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

  // A second source that goes on from where this one stands: what is to come can be worked out
  // without taking a draw from the game.
  RandomSource look_ahead() const { return RandomSource(engine_); }

 private:
  explicit RandomSource(const std::mt19937& engine) : engine_(engine) {}

  std::mt19937 engine_;
};

}  // namespace torvanex
