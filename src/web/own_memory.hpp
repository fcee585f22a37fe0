// Handlers that wait a long time (a game's read, its connection's read and clock) with memory of
// their own. Asio keeps one freed handler block for the next handler that fits in it, so a
// short wait after a large write can sit for hours in a block several times its size; with
// thousands of games waiting, that slack is most of the server's memory per game.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace torvanex::web {

// The plain heap, as an allocator Asio uses as it is (it recycles only for std::allocator).
template <typename T>
struct HeapAllocator {
  using value_type = T;
  HeapAllocator() = default;
  template <typename U>
  HeapAllocator(const HeapAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) { return static_cast<T*>(::operator new(count * sizeof(T))); }
  void deallocate(T* pointer, std::size_t) noexcept { ::operator delete(pointer); }
  template <typename U>
  bool operator==(const HeapAllocator<U>&) const noexcept {
    return true;
  }
};

template <typename Handler>
class OwnMemory {
 public:
  using allocator_type = HeapAllocator<void>;
  explicit OwnMemory(Handler handler) : handler_(std::move(handler)) {}
  allocator_type get_allocator() const noexcept { return {}; }
  template <typename... Args>
  void operator()(Args&&... args) {
    handler_(std::forward<Args>(args)...);
  }

 private:
  Handler handler_;
};

// `handler`, its operations allocated from the heap at their own size.
template <typename Handler>
OwnMemory<std::decay_t<Handler>> own_memory(Handler&& handler) {
  return OwnMemory<std::decay_t<Handler>>(std::forward<Handler>(handler));
}

}  // namespace torvanex::web
