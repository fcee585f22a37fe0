// Stage 5 of the end-of-year model: the new inflation rate, the year's surplus or deficit
// booked into the accumulated balance, and the exchange rate.
#include "economy/inflation_and_exchange_rate.hpp"

#include <cmath>

#include "economy/model_arithmetic.hpp"

namespace torvanex {

namespace {

// How much faster the money the state takes in and pays out grew than the base the country
// profile recorded; never below 0. A base of 0 or less (only after negative taxes or benefits)
// gives 0 rather than a meaningless quotient.
float monetary_inflation(const GameState& s) {
  if (s.inflation_base <= 0.0f) return 0.0f;
  const float rate = checked(
      (s.total_income - s.total_income * s.inflation + s.benefits_cost) / s.inflation_base - 1.0f,
      s.fault_policy);
  return rate < 0.0f ? 0.0f : rate;
}

// A random rise of 1 to 10 points plus the term, capped at 6 % plus one point per term.
float with_random_rise(float inflation, float rise_digit, const GameState& s) {
  const float risen = checked(inflation + (rise_digit + s.term) * 0.01f, s.fault_policy);
  const float cap = 0.06f + 0.01f * s.term;
  return cap < risen ? cap : risen;
}

// Each 1000 million of accumulated deficit adds one point, beyond any cap.
float with_deficit(float inflation, const GameState& s) {
  if (s.accumulated_balance >= 0.0f) return inflation;
  return checked(inflation + std::fabs(s.accumulated_balance * 0.00001f), s.fault_policy);
}

// The pound loses what inflation takes and gains 10 to 19 cents; two decimals, cut down; at
// most 1.9 dollars.
float moved_exchange_rate(GameState& s, DrawSource& rng) {
  float rate = checked(s.exchange_rate - s.exchange_rate * s.inflation, s.fault_policy);
  rate = rate + 0.01f * draw_digit(rng) + 0.1f;
  rate = checked(std::floor(rate * 100.0f), s.fault_policy) / 100.0f;
  return capped(rate, 1.9f);
}

// A pound that falls below 50 cents is re-pegged at one of 0.50, 0.65, 0.80, 0.95 and 1.10.
float reset_exchange_rate(DrawSource& rng) { return 0.5f + 0.15f * draw_digit_at_most(4.0f, rng); }

}  // namespace

void update_inflation_and_exchange_rate(GameState& s, DrawSource& rng) {
  s.inflation = monetary_inflation(s);
  s.inflation = with_random_rise(s.inflation, draw_digit(rng), s);
  s.accumulated_balance = checked(
      s.accumulated_balance - s.reform_total - s.core_expenditure + s.total_income, s.fault_policy);
  s.inflation = with_deficit(s.inflation, s);
  s.exchange_rate = moved_exchange_rate(s, rng);
  if (s.exchange_rate < 0.5f) s.exchange_rate = reset_exchange_rate(rng);
}

}  // namespace torvanex
