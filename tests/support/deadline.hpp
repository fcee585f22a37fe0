// Waits in tests that end by themselves: every wait has a deadline.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace torvanex::testing_support {

// The moment a wait gives up.
class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Deadline(std::chrono::milliseconds from_now) : end_(Clock::now() + from_now) {}

  bool passed() const { return Clock::now() >= end_; }
  // The time left, never less than none.
  std::chrono::milliseconds left() const {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()));
  }
  // The time left in whole milliseconds, as poll() takes it.
  int left_ms() const { return static_cast<int>(left().count()); }

 private:
  Clock::time_point end_;
};

// Asks `done` every 10 ms until it holds (true) or `limit` passes (false).
inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const Deadline deadline(limit);
  for (;;) {
    if (done()) return true;
    if (deadline.passed()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace torvanex::testing_support
