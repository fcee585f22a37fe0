// The options of a game played by a test: a fixed seed and clock, and saves kept in memory so
// that no test reads or writes the directory it runs in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/driver.hpp"
#include "state/save_directory.hpp"
#include "support/memory_save_directory.hpp"

namespace torvanex::testing_support {

// Every seeding uses `seed` (none: the game's own), the clock always reads `clock`, and the saved
// games are those of `saves`.
inline DriverOptions game_options(
    std::optional<std::uint32_t> seed = 1, const std::string& clock = "00:00:00",
    std::shared_ptr<SaveDirectory> saves = std::make_shared<MemorySaveDirectory>()) {
  DriverOptions options;
  options.seed = seed;
  options.time_of_day = [clock] { return clock; };
  options.saves = std::move(saves);
  return options;
}

}  // namespace torvanex::testing_support
