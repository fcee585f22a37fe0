// Things the server counts in all and by the address they came from (connections, games): each
// is counted for as long as its slot lives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace torvanex::web {

// The counts; shared with the slots, which may outlive their owner by a moment when it stops.
struct SlotCounts {
  int all = 0;
  std::map<std::string, int, std::less<>> by_address;

  // How many are held from `address`.
  int from(std::string_view address) const;
};

// One thing counted against its address for as long as it lives.
class CountedSlot {
 public:
  CountedSlot(std::shared_ptr<SlotCounts> counts, std::string address);
  CountedSlot(CountedSlot&& other) noexcept;
  CountedSlot(const CountedSlot&) = delete;
  CountedSlot& operator=(const CountedSlot&) = delete;
  CountedSlot& operator=(CountedSlot&&) = delete;
  ~CountedSlot();
  const std::string& address() const { return address_; }

 private:
  std::shared_ptr<SlotCounts> counts_;
  std::string address_;
};

}  // namespace torvanex::web
