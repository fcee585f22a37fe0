// The counts behind the per-address caps: a count that drifted (a moved slot counted twice, an
// address never given back) would lock an address out or let it past its cap.
#include "web/counted_slot.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace torvanex::web {
namespace {

TEST(CountedSlot, CountsByAddressForAsLongAsEachSlotLives) {
  const auto counts = std::make_shared<SlotCounts>();
  {
    std::vector<CountedSlot> slots;
    slots.emplace_back(counts, "127.0.0.1");
    slots.emplace_back(counts, "127.0.0.1");
    slots.emplace_back(counts, "::1");
    slots.reserve(100);  // every slot moved: none counted twice
    EXPECT_EQ(counts->all, 3);
    EXPECT_EQ(counts->from("127.0.0.1"), 2);
    EXPECT_EQ(counts->from("::1"), 1);
    EXPECT_EQ(counts->from("127.0.0.2"), 0);
    slots.pop_back();
    EXPECT_EQ(counts->from("::1"), 0);
    EXPECT_FALSE(counts->by_address.contains("::1"));  // an address gone leaves nothing behind
  }
  EXPECT_EQ(counts->all, 0);
  EXPECT_TRUE(counts->by_address.empty());
}

TEST(CountedSlot, OutlivesTheCountsOwner) {
  std::optional<CountedSlot> slot;
  {
    auto counts = std::make_shared<SlotCounts>();
    slot.emplace(counts, "127.0.0.1");
  }
  EXPECT_EQ(slot->address(), "127.0.0.1");
  slot.reset();  // gives its count back to counts nobody else holds
}

}  // namespace
}  // namespace torvanex::web
