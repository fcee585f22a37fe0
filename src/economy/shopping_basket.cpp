// The shopping basket: six shop prices, the average income and the retail price index, the
// last two prices and the index grown by this year's inflation at every showing.
#include "economy/shopping_basket.hpp"

#include <cmath>
#include <string_view>

#include "economy/model_arithmetic.hpp"
#include "shared_screens/screen_elements.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/faults.hpp"
#include "state/game_history.hpp"

namespace torvanex {

namespace {

// Cut down to whole pence.
float whole_pence(float pounds, FaultPolicy policy) {
  return checked(std::floor(pounds * 100.0f) / 100.0f, policy);
}

// The base price grown once more by this year's inflation, plus the full duty. (Growing adds
// x and x × inflation; which of the two comes first changes no bit of the sum.)
float shelf_price(float base_price, float duty, const GameState& s) {
  return whole_pence(grown(base_price, s) + duty, s.fault_policy);
}

// One item of the basket: its label and its price in pounds.
void price_row(Output& out, std::string_view label, float pounds) {
  out.tab(15);
  out.text(label);
  out.layout(pounds, "##.##");
  out.new_line();
}

// Each price is worked out just before its row; milk and the index stay raised in the state.
void update_and_show_prices(Output& out, GameState& s) {
  price_row(out, " Petrol per gallon.................... # ",
            shelf_price(s.petrol_base_price, s.petroleum_tax, s));
  price_row(out, " Scotch per bottle.................... # ",
            shelf_price(s.scotch_base_price, s.alcohol_tax, s));
  price_row(out, " Cigarettes per packet of 20.......... # ",
            shelf_price(s.cigarettes_base_price, s.tobacco_tax, s));
  s.milk_price = whole_pence(grown(s.milk_price, s), s.fault_policy);
  price_row(out, " Milk per pint........................ # ", s.milk_price);
  price_row(out, " Bread per loaf....................... # ",
            checked(2.0f * s.milk_price, s.fault_policy));
  price_row(out, " Tea per quarter...................... # ",
            checked(s.milk_price * 0.5f + s.milk_price, s.fault_policy));
}

// The average income, then the retail price index raised for the year and shown.
void update_and_show_income_and_index(Output& out, GameState& s) {
  // clang-format off
  out.tab(20); out.text("      Average income:   # "); out.whole(s.average_income); out.new_line();
  s.retail_price_index = std::floor(grown(s.retail_price_index, s));
  record_of_this_year(s).retail_price_index = s.retail_price_index;
  out.tab(20); out.text("     New Retail Price Index: "); out.plain(s.retail_price_index); out.new_line();
  // clang-format on
}

}  // namespace

void update_and_show_shopping_basket(Console& con, GameState& s) {
  con.clear();
  show_status_panel(con, s);
  // clang-format off
  con.row8(); con.tab(30); con.reverse(" SHOPPING BASKET PRICES "); con.new_line();
  con.new_line();
  update_and_show_prices(con, s);
  con.new_line();
  con.new_line();
  update_and_show_income_and_index(con, s);
  con.new_line();
  con.new_line();
  // clang-format on
  wait_for_space(con);
}

}  // namespace torvanex
