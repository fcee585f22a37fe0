// For tests: the screen as it stood at each pause, for messages that are cleared once the pause
// is over.
#pragma once

#include <string>
#include <vector>

#include "support/test_terminal.hpp"

namespace torvanex::testing_support {

// Every row of the screen without its trailing blanks.
inline std::vector<std::string> trimmed_rows(const ScreenModel& screen) {
  std::vector<std::string> rows;
  for (int r = 0; r < ScreenModel::rows; ++r) rows.push_back(screen.trimmed(r));
  return rows;
}

struct PausedScreens {
  explicit PausedScreens(TestTerminal& t) {
    t.on_pause([this](const ScreenModel& screen, int counts) {
      this->counts.push_back(counts);
      screens.push_back(trimmed_rows(screen));
    });
  }
  PausedScreens(const PausedScreens&) = delete;  // the terminal holds on to this one
  PausedScreens& operator=(const PausedScreens&) = delete;

  std::vector<int> counts;                        // the counts of each pause
  std::vector<std::vector<std::string>> screens;  // the trimmed rows at each pause
};

}  // namespace torvanex::testing_support
