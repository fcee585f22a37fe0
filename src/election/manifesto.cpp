// The fifteen weighing rules of the manifesto, as one table in the order they are applied.
#include "election/manifesto.hpp"

#include <array>

#include "state/faults.hpp"

namespace torvanex {

namespace {

// What the rules look at: the weeks to go W, inflation I, unemployment U, the year's demand
// level D, the three tax rates S, the duties X against their new-game total, and the units.
struct Record {
  float W, I, U, D, S, X;
  const GameState& s;
  const Manifesto& m;
};

struct WeighingRule {
  bool (*holds)(const Record& r);
  float (*amount)(const Record& r);
};

// Bounds shared by two rules belong to neither; rules 3 and 12 take in their own.
// clang-format off
constexpr std::array<WeighingRule, 15> weighing_rules = {{
    {[](const Record& r) { return r.W / 100.0f + 0.11f < r.I && r.I < r.W / 100.0f + 0.17f; },
     [](const Record& r) { return ((r.W / 100.0f - r.I) * 100.0f + 25.0f) * r.m.manifesto_inflation / 250.0f; }},
    {[](const Record& r) { return r.W / 100.0f + 0.17f < r.I && r.I < r.W / 100.0f + 0.25f; },
     [](const Record& r) { return ((r.W / 100.0f - r.I) * 100.0f + 35.0f) * r.m.manifesto_inflation / 250.0f; }},
    {[](const Record& r) { return r.I >= r.W / 100.0f + 0.25f; },
     [](const Record& r) { return 5.0f * r.m.manifesto_inflation / 250.0f; }},
    {[](const Record& r) { return r.W / 10.0f + 1.4f < r.U && r.U < r.W / 10.0f + 2.6f; },
     [](const Record& r) { return (r.U - r.W / 10.0f - 1.4f) * r.m.manifesto_unemployment * 10.0f / 250.0f; }},
    // The weeks count in hundredths here, though the condition reads them in tenths.
    {[](const Record& r) { return r.W / 10.0f + 2.6f < r.U && r.U < r.W / 10.0f + 3.6f; },
     [](const Record& r) { return ((r.W / 100.0f - r.U) * 10.0f + 40.0f) * r.m.manifesto_unemployment / 250.0f; }},
    {[](const Record& r) { return r.U > r.W / 10.0f + 3.6f; },
     [](const Record& r) { return 5.0f * r.m.manifesto_unemployment / 250.0f; }},
    {[](const Record& r) { return r.I < r.W / 100.0f + 0.12f && r.U < r.W / 10.0f + 1.9f; },
     [](const Record& r) { return r.m.manifesto_overseas_aid * r.D / 250.0f; }},
    {[](const Record& r) { return r.s.public_order == public_order_state::after_rioting; },
     [](const Record& r) { return r.m.manifesto_law_order * r.D / 250.0f; }},
    {[](const Record& r) { return r.s.public_order == public_order_state::broken_down; },
     [](const Record& r) { return r.m.manifesto_law_order * r.D / 150.0f; }},
    {[](const Record& r) { return 0.85f < r.S && r.S < 1.0f; },
     [](const Record& r) { return r.m.manifesto_taxes * r.D / 200.0f; }},
    {[](const Record& r) { return r.S < 0.85f && r.S > 0.75f; },
     [](const Record& r) { return r.m.manifesto_taxes * r.D / 300.0f; }},
    // The tobacco duty here, where the two rules before it take the VAT rate.
    {[](const Record& r) { return r.s.income_tax_rate + r.s.corporation_tax_rate + r.s.tobacco_tax >= 1.0f; },
     [](const Record& r) { return r.m.manifesto_taxes * r.D / 100.0f; }},
    {[](const Record& r) { return r.X > 1.25f; },
     [](const Record& r) { return r.m.manifesto_taxes * r.D / 500.0f; }},
    {[](const Record& r) { return r.X > 1.5f; },
     [](const Record& r) { return r.m.manifesto_taxes * r.D / 400.0f; }},
    {[](const Record& r) { return r.X > 2.0f; },
     [](const Record& r) { return r.m.manifesto_taxes * r.D / 250.0f; }},
}};
// clang-format on

// The three duties against their new-game total of 5.40, priced through the index and back.
float duties_against_new_game(const GameState& s) {
  const float duties = s.tobacco_tax + s.petroleum_tax + s.alcohol_tax;
  return checked_divide(duties * s.retail_price_index * 0.1851852f, s.retail_price_index,
                        s.fault_policy);
}

// The field of the category with key 1 to 5; any other key is the last category's.
float Manifesto::*category_field(int key) {
  switch (key) {
    case 1:
      return &Manifesto::manifesto_inflation;
    case 2:
      return &Manifesto::manifesto_unemployment;
    case 3:
      return &Manifesto::manifesto_overseas_aid;
    case 4:
      return &Manifesto::manifesto_law_order;
    default:
      return &Manifesto::manifesto_taxes;
  }
}

}  // namespace

float& manifesto_category(Manifesto& m, int key) { return m.*category_field(key); }

float manifesto_category(const Manifesto& m, int key) { return m.*category_field(key); }

float weigh_manifesto(const Manifesto& m, const GameState& s, float weeks) {
  const Record record{weeks,
                      s.inflation,
                      s.unemployment,
                      s.yearly_draw,
                      s.income_tax_rate + s.corporation_tax_rate + s.vat_rate,
                      duties_against_new_game(s),
                      s,
                      m};
  float gain = 0.0f;
  for (const WeighingRule& rule : weighing_rules)
    if (rule.holds(record)) gain += rule.amount(record);
  return checked(gain, s.fault_policy);
}

}  // namespace torvanex
