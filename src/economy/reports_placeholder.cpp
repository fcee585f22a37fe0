// Stand-ins until the reports are written: the status panel and the space-bar wait.
#include "economy/reports.hpp"
#include "terminal/screens.hpp"
#include "terminal/status_panel.hpp"

namespace torvanex {

void show_country_profile(Console& con, GameState& s) {
  show_status_panel(con, s);
  wait_for_space(con);
}

void show_shopping_basket(Console& con, GameState& s) {
  show_status_panel(con, s);
  wait_for_space(con);
}

}  // namespace torvanex
