// Stage 6 of the end-of-year model: the popularity rating, from taxation, benefits, inflation
// and unemployment, then the overriding rules of the first year, the income-tax revolt, the
// pensioners' anger and the floor.
#include "economy/popularity.hpp"

#include <cmath>

#include "economy/model_arithmetic.hpp"

namespace torvanex {

namespace {

// 15 points while the three benefits together keep up with their benchmark, 0 once they fall
// behind it.
float benefits_popularity(const GameState& s) {
  const float points =
      capped(checked_divide(s.benefits_sum * 15.0f, s.benefits_benchmark, s.fault_policy), 15.0f);
  return s.benefits_benchmark > s.benefits_sum ? 0.0f : points;
}

// 20 points at no inflation, one fewer for each point of inflation, never below 0.
float inflation_popularity(const GameState& s) {
  const float points = checked(20.0f - 100.0f * s.inflation, s.fault_policy);
  return points < 0.0f ? 0.0f : points;
}

// 25 points at full employment, one fewer for each 100 000 unemployed, never below 0.
float unemployment_popularity(const GameState& s) {
  const float points = checked(25.0f - 10.0f * s.unemployment, s.fault_policy);
  return points < 0.0f ? 0.0f : points;
}

// The six tax values added as plain numbers, in the same order on every run, so that
// unchanged taxes compare exactly equal with the last run's sum.
float sum_of_taxes(const GameState& s) {
  return checked(s.tobacco_tax + s.alcohol_tax + s.petroleum_tax + s.income_tax_rate +
                     s.corporation_tax_rate + s.vat_rate,
                 s.fault_policy);
}

// The voters' verdict on this year's taxes against last year's. Each test looks at the same
// ratio and a later one overrides an earlier; a rise of up to 10 % leaves last year's verdict
// standing.
void judge_tax_changes(GameState& s, DrawSource& rng) {
  raise_to_floor(s.last_tax_sum, 0.0001f);
  const float tax_sum = sum_of_taxes(s);
  const float tax_ratio = checked(tax_sum / s.last_tax_sum, s.fault_policy);
  if (tax_ratio == 1.0f) s.tax_popularity = 0.0f;
  if (tax_ratio < 1.0f) s.tax_popularity = 5.0f + 5.0f * rng.uniform();
  if (tax_ratio < 0.85f) s.tax_popularity = 8.0f + 10.0f * rng.uniform();
  if (tax_ratio > 1.1f) s.tax_popularity = -(10.0f + 5.0f * rng.uniform());
  if (tax_ratio > 1.25f) s.tax_popularity = -(10.0f + 10.0f * rng.uniform());
  s.last_tax_sum = tax_sum;
}

// An income tax above the party's tolerance divides the rating by term + 1; after it comes
// back within the tolerance the divisor keeps counting down, a penalty that fades year by year.
void apply_tax_revolt_divisor(GameState& s, PopularityReckoning& why) {
  if (s.income_tax_rate > 0.35f + s.yearly_draw / 100.0f) s.tax_revolt_divisor = s.term + 1.0f;
  if (s.tax_revolt_divisor > 1.0f) {
    s.popularity = std::floor(s.popularity / s.tax_revolt_divisor);
    why.rule = PopularityRule::tax_revolt;
    why.divisor = s.tax_revolt_divisor;
  }
  s.tax_revolt_divisor = s.tax_revolt_divisor - 1.0f;
}

}  // namespace

void update_popularity(GameState& s, DrawSource& rng) {
  const float from_benefits = benefits_popularity(s);
  const float from_inflation = inflation_popularity(s);
  const float from_unemployment = unemployment_popularity(s);
  judge_tax_changes(s, rng);
  const float parts =
      std::floor(s.tax_popularity + from_benefits + from_inflation + from_unemployment);
  s.popularity = capped(parts, 85.0f);
  // What the rating was made of, and below the rule that decided it, kept for the almanac.
  PopularityReckoning& why = s.history.latest_reckoning;
  why = {s.tax_popularity,
         from_benefits,
         from_inflation,
         from_unemployment,
         parts,
         parts > 85.0f ? PopularityRule::capped : PopularityRule::none,
         0.0f};
  // A new government opens with a modest rating, whatever the figures say.
  if (s.term == 1.0f && s.year == 1.0f) {
    s.popularity = std::floor(35.0f + 3.3f * rng.uniform());
    why.rule = PopularityRule::first_year;
  }
  apply_tax_revolt_divisor(s, why);
  // Pensions that have fallen far behind turn the country against the government.
  if (s.benefits_benchmark / 3.0f > s.old_age_pension) {
    s.popularity = 4.0f + draw_digit(rng);
    why.rule = PopularityRule::pensioners;
  }
  if (s.popularity <= 0.0f) {
    s.popularity = 5.0f;
    why.rule = PopularityRule::floor;
  }
}

}  // namespace torvanex
