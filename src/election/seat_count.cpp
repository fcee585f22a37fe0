// The batches, the rival draws and the loop limits of the election night count.
#include "election/seat_count.hpp"

#include <cmath>

#include "state/digit_draws.hpp"
#include "state/faults.hpp"

namespace torvanex {

namespace {

constexpr float count_end_seats = 650.0f;
constexpr float refresh_step_seats = 5.0f;
constexpr float shortest_loop = -32768.0f;
constexpr float longest_loop = 32767.0f;

// Three seats a point of popularity, the whole batch at most.
float popularity_own_seats(const GameState& s, DrawSource&) {
  const float seats = s.popularity * 3.0f;
  return seats > 300.0f ? 300.0f : seats;
}

// Ten seats for every point that inflation lies under 11 %, and none above it.
float inflation_own_seats(const GameState& s, DrawSource&) {
  if (s.inflation > 0.11f) return 0.0f;
  return std::floor((0.11f - s.inflation) * 500.0f);
}

// Fifty seats for every million out of work under two million; above 2.1 million, chance.
float unemployment_own_seats(const GameState& s, DrawSource& rng) {
  if (s.unemployment < 2.1f) return std::floor((2.0f - s.unemployment) * 50.0f);
  return draw_digit(rng);
}

// Fifty seats a social reform of the term and a few more by chance; never none.
float social_reform_own_seats(const GameState& s, DrawSource& rng) {
  const float seats = s.social_reforms * 50.0f + draw_digit(rng);
  return seats == 0.0f ? 3.0f : seats;
}

// The pound near 85 cents or $1.15 earns nothing; a strong pound earns 60 / rate.
float exchange_rate_own_seats(const GameState& s, DrawSource& rng) {
  const float rate = s.exchange_rate;
  if (rate < 0.8f) return draw_digit(rng);
  if (rate < 1.0f) return std::floor(std::fabs(0.85f - rate) * 50.0f);
  if (rate < 1.55f) return std::floor(std::fabs(1.15f - rate) * 100.0f);
  return std::floor(60.0f / rate);
}

// The seats of the rival that takes the draws of 0 to 6.
float& leading_rival_seats(GameState& s, const ElectionCount& count) {
  return count.lead_rival_pick == 1 ? s.rival_3_seats : s.rival_2_seats;
}

// The seats of the rival that takes the draws of 8 and 9.
float& trailing_rival_seats(GameState& s, const ElectionCount& count) {
  return count.lead_rival_pick == 1 ? s.rival_2_seats : s.rival_3_seats;
}

// Refreshes the table once five seats or more have come in since it was last written.
void refresh_when_due(const GameState& s, ElectionCount& count,
                      const std::function<void()>& refresh_table) {
  const float total = seats_declared(s);
  if (total < count.seats_at_last_refresh + refresh_step_seats) return;
  refresh_table();
  count.seats_at_last_refresh = total;
}

}  // namespace

const std::array<Batch, 5> election_batches = {{
    {300.0f, popularity_own_seats},
    {50.0f, inflation_own_seats},
    {100.0f, unemployment_own_seats},
    {150.0f, social_reform_own_seats},
    {60.0f, exchange_rate_own_seats},
}};

int draw_lead_rival_pick(DrawSource& rng) {
  return static_cast<int>(draw_whole_in_range(2.3f, 1.0f, 2.0f, rng));
}

float seats_declared(const GameState& s) {
  return s.own_seats + s.rival_1_seats + s.rival_2_seats + s.rival_3_seats;
}

void work_out_seat_shares(GameState& s) {
  const float total = seats_declared(s);
  s.own_seat_percent = s.own_seats / total * 100.0f;
  s.rival_1_seat_percent = s.rival_1_seats / total * 100.0f;
  s.rival_2_seat_percent = s.rival_2_seats / total * 100.0f;
  s.rival_3_seat_percent = s.rival_3_seats / total * 100.0f;
}

bool count_is_over(const GameState& s) { return seats_declared(s) > count_end_seats; }

int loop_limit(float count, FaultPolicy policy) {
  const float rounded = std::round(checked(count, policy));
  if (rounded >= shortest_loop && rounded <= longest_loop) return static_cast<int>(rounded);
  if (policy == FaultPolicy::raise)
    throw GameFault(FaultKind::other, "election count out of range");
  return rounded < 0.0f ? static_cast<int>(shortest_loop) : static_cast<int>(longest_loop);
}

void draw_rival_seat(GameState& s, const ElectionCount& count, DrawSource& rng) {
  const float digit = draw_digit(rng);
  if (digit <= 6.0f) leading_rival_seats(s, count) += 1.0f;
  if (digit >= 8.0f) trailing_rival_seats(s, count) += 1.0f;
  if (digit == 9.0f) s.rival_1_seats += 1.0f;
}

void declare_batch(GameState& s, ElectionCount& count, float batch_own_seats,
                   float batch_rival_seats, DrawSource& rng,
                   const std::function<void()>& refresh_table) {
  const int batch_rival_limit = loop_limit(batch_rival_seats, s.fault_policy);
  for (int seat_loop_index = 1; seat_loop_index <= batch_rival_limit; ++seat_loop_index) {
    if (count_is_over(s)) return;
    draw_rival_seat(s, count, rng);
    refresh_when_due(s, count, refresh_table);
    if (count_is_over(s)) return;
  }
  const int batch_own_limit = loop_limit(batch_own_seats, s.fault_policy);
  for (int seat_loop_index = 1; seat_loop_index <= batch_own_limit; ++seat_loop_index) {
    refresh_when_due(s, count, refresh_table);
    if (count_is_over(s)) return;
    s.own_seats += 1.0f;
  }
}

}  // namespace torvanex
