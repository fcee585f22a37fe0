// Stand-in until the model's stages are written: the figures stay as they are.
#include "economy/end_of_year_model.hpp"

namespace torvanex {

void run_end_of_year_model(GameState&, RandomSource&) {}

}  // namespace torvanex
