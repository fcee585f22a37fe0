// The arithmetic of the election night count: the own seats of each of the five batches, the
// rival draws, the rounded loop limits of a batch and the end of the count. Nothing here is
// drawn on the screen; the table is refreshed through the hook the night passes in.
#pragma once

#include <array>
#include <functional>

#include "state/game_state.hpp"
#include "state/random_source.hpp"

namespace torvanex {

// The working values of one election night.
struct ElectionCount {
  // Which rival leads the rival draws: 1 the third rival (trailed by the second), 2 the second
  // rival (trailed by the third).
  int lead_rival_pick = 1;
  // The total of the four seat counts when the table was last written.
  float seats_at_last_refresh = 0;
};

// One batch of seats: its nominal size and the rule for the player's share of it.
struct Batch {
  float size;
  float (*own_seats)(const GameState& s, DrawSource& rng);
};

// The five batches in the order they are declared: popularity, inflation, unemployment, social
// reforms and the exchange rate.
extern const std::array<Batch, 5> election_batches;

// 1 with a chance of 10 in 13, 2 otherwise: a whole part of 0 (or above 2) is drawn again.
int draw_lead_rival_pick(DrawSource& rng);

// The four seat counts added up.
float seats_declared(const GameState& s);
// Each party's share of the seats declared so far, in percent.
void work_out_seat_shares(GameState& s);
// True once more than 650 seats are declared: every later step of the count then does nothing.
bool count_is_over(const GameState& s);

// A batch's count rounded to the nearest whole number as a 16-bit loop limit. Outside
// -32768..32767 it is the overflow fault or is clamped to the range, as the policy says.
int loop_limit(float count, FaultPolicy policy);

// One rival draw: 0 to 6 the leading rival, 7 nobody, 8 the trailing rival, 9 the trailing
// rival and the first rival.
void draw_rival_seat(GameState& s, const ElectionCount& count, DrawSource& rng);

// Declares one batch: its rival draws, then its own seats, calling `refresh_table` whenever five
// seats or more have been declared since it was last called.
void declare_batch(GameState& s, ElectionCount& count, float batch_own_seats,
                   float batch_rival_seats, DrawSource& rng,
                   const std::function<void()>& refresh_table);

}  // namespace torvanex
