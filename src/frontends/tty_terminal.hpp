// The terminal of a person at a keyboard: the stream is played into a screen model that curses
// paints, keys come from the keyboard, and waiting never spins.
#pragma once

#include <memory>
#include <string>

#include "seam/terminal.hpp"
#include "system/result.hpp"

namespace torvanex {

// How the screen is left when the game gives the terminal back.
enum class LastScreen {
  put_away,  // the terminal shows again what it showed before the game (its other screen)
  kept,      // the game's last screen stays (a browser's page shows the closing words under it)
};

// Takes over the terminal on stdin and stdout (given back when the terminal goes), or says why
// it cannot show the game.
Result<std::unique_ptr<Terminal>> open_tty_terminal(LastScreen last_screen = LastScreen::put_away);

}  // namespace torvanex
