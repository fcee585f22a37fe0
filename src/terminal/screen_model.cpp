// Stand-in for the screen model.
#include "terminal/screen_model.hpp"

namespace torvanex {

ScreenModel::ScreenModel() {}
void ScreenModel::feed(std::string_view) {}
// Both indexes go straight into cells_, so callers keep them in range; the reference points into
// this model.
const Cell& ScreenModel::cell(int row, int column) const { return cells_[row][column]; }
std::string ScreenModel::text(int, int, int) const { return ""; }
std::string ScreenModel::trimmed(int) const { return ""; }

}  // namespace torvanex
