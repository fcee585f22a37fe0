// Gives the terminal back on the ways out that skip the normal release: an uncaught exception,
// a crash, or exit() called while the game screen is up.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

struct screen;  // curses' SCREEN

namespace torvanex {

class TtyRestore {
 public:
  // Keeps the settings of the terminal on `input_fd` as they are now (call before curses
  // changes them); the texts that leave the full screen go to `output_fd`.
  TtyRestore(int input_fd, int output_fd);

  // Learns the terminal's own texts for leaving the full screen (curses must be up) and stands
  // guard from now on.
  void arm();
  // The normal release has done the work; the guard stands down.
  void disarm();
  // The terminal settings as they were found.
  void restore_settings() const;

 private:
  int input_fd_;
  int output_fd_;
  termios saved_{};
  bool saved_ok_ = false;
};

// A terminfo text without its padding delays ("$<5>"), ready to be written straight out.
std::string without_padding(std::string_view text);

// The terminfo text of `capability` without padding ("" if the terminal has none).
std::string terminal_text(const char* capability);

// Curses switches to the terminal's other screen when it takes the terminal, and back when it
// gives it up (and whenever it leaves for a moment), which wipes the game's last screen. Called
// once curses has the terminal: from then on it stays on the screen it is on, and the game's
// last screen stays when the game ends.
void stay_on_one_terminal_screen();

// Adds the terminfo text of `capability` to the output curses is gathering for `curses_screen`,
// so it goes out with the next frame rather than in a write of its own (as curs_set() would).
void send_terminal_text(screen* curses_screen, const char* capability);

}  // namespace torvanex
