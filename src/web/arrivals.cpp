// Arrivals kept by address for one window of time.
#include "web/arrivals.hpp"

namespace torvanex::web {

namespace {

// Addresses kept before the ones with nothing recent are swept away.
constexpr std::size_t addresses_before_a_sweep = 4096;

}  // namespace

bool Arrivals::admit(std::string_view address, Clock::time_point now) {
  if (by_address_.size() >= addresses_before_a_sweep) forget_before(now - window_);
  auto found = by_address_.find(address);
  if (found == by_address_.end())
    found = by_address_.emplace(std::string(address), std::deque<Clock::time_point>{}).first;
  std::deque<Clock::time_point>& times = found->second;
  while (!times.empty() && times.front() <= now - window_) times.pop_front();
  if (int(times.size()) >= most_) return false;
  times.push_back(now);
  return true;
}

void Arrivals::forget_before(Clock::time_point start) {
  std::erase_if(by_address_, [start](const auto& entry) {
    return entry.second.empty() || entry.second.back() <= start;
  });
}

}  // namespace torvanex::web
