// The manifesto of a campaign week: the units given to each of the five categories, and how
// the allocation is weighed against the state of the country.
#pragma once

#include "state/game_state.hpp"

namespace torvanex {

// One week's allocation of the 1000 units; working values of a campaign, never saved.
struct Manifesto {
  float manifesto_inflation = 0;
  float manifesto_unemployment = 0;
  float manifesto_overseas_aid = 0;
  float manifesto_law_order = 0;
  float manifesto_taxes = 0;
  float manifesto_units_left = 1000;
  float manifesto_units_used = 0;
};

// The units of the category with key 1 to 5, to change or to read.
float& manifesto_category(Manifesto& m, int key);
float manifesto_category(const Manifesto& m, int key);

// The popularity points the allocation earns with `weeks` still to go (1 to 5): the sum of the
// amounts of every weighing rule whose condition holds, taken in their fixed order.
float weigh_manifesto(const Manifesto& m, const GameState& s, float weeks);

}  // namespace torvanex
