// How many of something have come from each address in the last while (new players a minute):
// each address has a bound, and addresses with nothing recent are forgotten.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "web/asio.hpp"

namespace torvanex::web {

class Arrivals {
 public:
  // At most `most` from one address within `window`.
  Arrivals(int most, Clock::duration window) : most_(most), window_(window) {}

  // Counts one more from `address` at `now` and says true, unless the address has had its
  // most within the window (then nothing is counted).
  bool admit(std::string_view address, Clock::time_point now = Clock::now());

 private:
  void forget_before(Clock::time_point start);

  int most_;
  Clock::duration window_;
  std::map<std::string, std::deque<Clock::time_point>, std::less<>> by_address_;
};

}  // namespace torvanex::web
