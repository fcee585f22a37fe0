// "A value, or why not": what a step that can fail gives back, in place of an empty optional,
// an error text beside it, or a bool with an out-parameter. The why is words that can be said to
// the player (a reason by default; a step may give a richer why, such as how the program ends).
// The two exceptions of the game's control flow (the saved-game fault and the stop) stay
// exceptions: they leave a place at once, which a result cannot.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace torvanex {

// Why a step gave no value; a Result is made from it.
template <class Why = std::string>
struct Failure {
  Why why;
};

// The failure whose why is the reason `why`.
inline Failure<std::string> failure(std::string why) { return {std::move(why)}; }

// A value of type T, or the Why of its absence.
template <class T, class Why = std::string>
class [[nodiscard]] Result {
 public:
  Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure<Why> failed) : held_(std::in_place_index<1>, std::move(failed.why)) {}

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  T& operator*() & { return std::get<0>(held_); }
  const T& operator*() const& { return std::get<0>(held_); }
  T&& operator*() && { return std::get<0>(std::move(held_)); }
  T* operator->() { return &std::get<0>(held_); }
  const T* operator->() const { return &std::get<0>(held_); }

  // Why there is no value; only when !ok().
  const Why& why() const { return std::get<1>(held_); }

 private:
  std::variant<T, Why> held_;
};

// A step with no value to give: done, or why not.
template <class Why>
class [[nodiscard]] Result<void, Why> {
 public:
  Result() = default;  // done
  Result(Failure<Why> failed) : why_(std::move(failed.why)) {}

  bool ok() const { return !why_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Why it was not done; only when !ok().
  const Why& why() const { return *why_; }

 private:
  std::optional<Why> why_;
};

}  // namespace torvanex
