// The notice shown instead of the game while the window is too small for its 80 x 24 screen.
#pragma once

#include <string>
#include <vector>

namespace torvanex {

// Whether a window of `width` x `height` holds the whole game screen.
bool window_fits_game(int width, int height);

struct NoticeLine {
  int row;
  int column;
  std::string text;
};

// The notice's lines, centred in a window of `width` x `height`; the words wrap onto more
// lines when the window is narrower than the sentence.
std::vector<NoticeLine> small_window_notice(int width, int height);

}  // namespace torvanex
