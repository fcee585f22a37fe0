// Stages 1 and 2 of the end-of-year model: the cost of benefits and of government, then the
// excise duties and VAT.
#include "economy/public_spending_and_duties.hpp"

#include <cmath>

#include "economy/model_arithmetic.hpp"

namespace torvanex {

namespace {

// What one excise duty brings in: the year's volume of sales, which falls as the duty rises
// above the price before duty but never exceeds the ceiling, times the duty.
float duty_income(float ceiling, float base_price, float duty, FaultPolicy policy) {
  const float volume = capped(checked(ceiling * base_price / duty, policy), ceiling);
  return checked(volume * duty, policy);
}

// VAT on the year's consumer spending; a rate above 19 % brings in no more than 19 % would.
float vat_income_at(float vat_base, float vat_rate, FaultPolicy policy) {
  float income = checked(std::floor(vat_base * vat_rate), policy);
  if (vat_rate > 0.19f) income = income * 0.19f / vat_rate;
  return income;
}

}  // namespace

void update_public_spending(GameState& s, DrawSource&) {
  s.benefits_benchmark = grown(s.benefits_benchmark, s);
  // Child allowance and pension count once; only unemployment benefit is paid over 52 weeks.
  s.benefits_cost =
      checked(std::floor(s.children * s.child_allowance + s.pensioners * s.old_age_pension +
                         s.unemployment * s.unemployment_benefit * 52.0f),
              s.fault_policy);
  s.base_expenditure = std::floor(grown(s.base_expenditure, s));
  s.benefits_sum =
      checked(s.child_allowance + s.old_age_pension + s.unemployment_benefit, s.fault_policy);
  raise_to_floor(s.benefits_sum, 0.001f);
  s.core_expenditure = checked(s.base_expenditure + s.benefits_cost, s.fault_policy);
}

void update_duties_and_vat(GameState& s, DrawSource&) {
  raise_to_floor(s.alcohol_tax, 0.001f);
  raise_to_floor(s.tobacco_tax, 0.001f);
  raise_to_floor(s.petroleum_tax, 0.001f);
  s.scotch_base_price = grown(s.scotch_base_price, s);
  s.petrol_base_price = grown(s.petrol_base_price, s);
  s.cigarettes_base_price = grown(s.cigarettes_base_price, s);

  // The markets widen a little with every term.
  const float spirits_ceiling = 295.0f + 5.0f * s.term;
  const float cigarettes_ceiling = 6000.0f + 10.0f * s.term;
  const float petrol_ceiling = 6000.0f + 50.0f * s.term;

  s.vat_base = grown(s.vat_base, s);
  s.vat_income = vat_income_at(s.vat_base, s.vat_rate, s.fault_policy);

  s.alcohol_duty = duty_income(spirits_ceiling, s.scotch_base_price, s.alcohol_tax, s.fault_policy);
  s.tobacco_duty =
      duty_income(cigarettes_ceiling, s.cigarettes_base_price, s.tobacco_tax, s.fault_policy);
  s.petrol_duty = duty_income(petrol_ceiling, s.petrol_base_price, s.petroleum_tax, s.fault_policy);
  s.excise_income =
      checked(std::floor(s.alcohol_duty + s.tobacco_duty + s.petrol_duty), s.fault_policy);
  // Duties that are all but abolished bring in nothing at all.
  if (s.alcohol_tax + s.petroleum_tax + s.tobacco_tax < 0.01f) s.excise_income = 0.0f;
}

}  // namespace torvanex
