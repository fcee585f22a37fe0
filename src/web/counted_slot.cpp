// Counting in all and by address, the count given back when the slot goes.
#include "web/counted_slot.hpp"

namespace torvanex::web {

int SlotCounts::from(std::string_view address) const {
  const auto found = by_address.find(address);
  return found == by_address.end() ? 0 : found->second;
}

CountedSlot::CountedSlot(std::shared_ptr<SlotCounts> counts, std::string address)
    : counts_(std::move(counts)), address_(std::move(address)) {
  ++counts_->all;
  ++counts_->by_address[address_];
}

CountedSlot::CountedSlot(CountedSlot&& other) noexcept
    : counts_(std::move(other.counts_)), address_(other.address_) {}

CountedSlot::~CountedSlot() {
  if (!counts_) return;
  --counts_->all;
  const auto found = counts_->by_address.find(address_);
  if (--found->second == 0) counts_->by_address.erase(found);
}

}  // namespace torvanex::web
