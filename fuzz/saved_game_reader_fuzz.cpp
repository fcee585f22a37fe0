// Whatever bytes a saved game's file holds, loading it ends in a restored game with finite
// figures or in one of the faults, and the restored game's first screen can be shown.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/saved_game_screens.hpp"
#include "shared_screens/status_panel.hpp"
#include "state/faults.hpp"
#include "state/saved_game_text.hpp"
#include "support/game_states.hpp"
#include "support/memory_save_directory.hpp"
#include "support/test_terminal.hpp"

namespace {

// No figure of the restored game is a NaN or an infinity.
bool all_finite(const torvanex::GameState& s) {
  for (const auto& line : torvanex::saved_game_number_lines())
    for (const torvanex::SavedNumber field : line)
      if (!std::isfinite(s.*field)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvanex;
  if (size > max_saved_game_bytes) return 0;  // the directory reads no further
  MemorySaveDirectory saves;
  saves.add("GAME.TVX", std::string(reinterpret_cast<const char*>(data), size));
  TestTerminal terminal("GAME\r");
  GameState s = testing_support::new_game_state();
  try {
    if (!load_game(terminal.out(), s, saves)) std::abort();  // the file is there
    if (!all_finite(s)) std::abort();
    show_status_panel(terminal.out(), s);
    // Written again, the restored game reads back as the same file.
    const std::string text = saved_game_text(s);
    GameState again = s;
    if (!read_saved_game_text(text, again)) std::abort();  // a file the game wrote is whole
    if (saved_game_text(again) != text) std::abort();
  } catch (const GameFault&) {
  }
  return 0;
}
