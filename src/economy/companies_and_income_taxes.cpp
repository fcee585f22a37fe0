// Stages 3 and 4 of the end-of-year model: how many companies stay in business under the
// year's taxes, the unemployment that follows, and the income from every tax.
#include "economy/companies_and_income_taxes.hpp"

#include <cmath>

#include "economy/model_arithmetic.hpp"

namespace torvanex {

namespace {

// Companies kept in business by duties that stay below the prices of the goods they fall on.
float companies_from_excise(const GameState& s) {
  const float prices =
      checked(s.scotch_base_price + s.petrol_base_price + s.cigarettes_base_price, s.fault_policy);
  const float duties = checked(s.alcohol_tax + s.petroleum_tax + s.tobacco_tax, s.fault_policy);
  return capped(checked(std::floor(prices / duties * 200.0f), s.fault_policy), 190.0f);
}

// Companies kept in business under the VAT rate; the climate worsens from term to term.
float companies_from_vat(const GameState& s) {
  const float vat_climate = 0.165f - s.term / 100.0f;
  return capped(checked(std::floor(vat_climate * 200.0f / s.vat_rate), s.fault_policy), 204.0f);
}

// Companies kept in business under the corporation tax, in a climate that varies by a random
// digit from year to year and worsens from term to term.
float companies_from_corp_tax(const GameState& s, float climate_digit) {
  const float corp_tax_climate = 0.47f + 0.01f * climate_digit - 0.025f * s.term;
  return capped(
      checked(std::floor(corp_tax_climate * 400.0f / s.corporation_tax_rate), s.fault_policy),
      400.0f);
}

// A corporation tax above 79 % drives business away whatever the other taxes are.
float companies_in_business(const GameState& s, float from_excise, float from_vat,
                            float from_corp_tax) {
  if (s.corporation_tax_rate > 0.79f)
    return checked(199.0f - 100.0f * s.corporation_tax_rate, s.fault_policy);
  return capped(from_vat + from_excise + from_corp_tax + 200.0f, 1000.0f);
}

// The workforce is 25 million; each thousand companies fewer than 1000 puts 25 000 out of
// work. One decimal, cut towards minus infinity.
float unemployment_for(float companies, FaultPolicy policy) {
  const float unemployment = checked(25.0f - companies * 25.0f / 1000.0f, policy);
  return checked(std::floor(unemployment * 10.0f), policy) / 10.0f;
}

}  // namespace

void update_companies_and_unemployment(GameState& s, DrawSource& rng) {
  const float from_excise = companies_from_excise(s);
  const float climate_digit = draw_digit(rng);
  raise_to_floor(s.income_tax_rate, 0.001f);
  raise_to_floor(s.vat_rate, 0.001f);
  raise_to_floor(s.corporation_tax_rate, 0.001f);
  const float from_vat = companies_from_vat(s);
  const float from_corp_tax = companies_from_corp_tax(s, climate_digit);
  s.companies = companies_in_business(s, from_excise, from_vat, from_corp_tax);
  s.unemployment = unemployment_for(s.companies, s.fault_policy);
}

void update_income_taxes(GameState& s, DrawSource&) {
  s.profit_per_company = grown(s.profit_per_company, s);
  s.average_income = grown(s.average_income, s);
  s.paye_income = checked(
      std::floor((25.0f - s.unemployment) * s.average_income * s.income_tax_rate), s.fault_policy);
  if (s.income_tax_rate < 0.01f) s.paye_income = 0.0f;
  s.company_tax_income = checked(
      std::floor(s.companies * s.profit_per_company * s.corporation_tax_rate), s.fault_policy);
  if (s.corporation_tax_rate < 0.01f) s.company_tax_income = 0.0f;
  s.total_income = checked(s.vat_income + s.paye_income + s.company_tax_income + s.excise_income,
                           s.fault_policy);
}

}  // namespace torvanex
