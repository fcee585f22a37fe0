// Laying out the small-window notice.
#include "frontends/tty_notice.hpp"

#include <algorithm>
#include <sstream>

#include "frontends/screen_model.hpp"

namespace torvanex {

namespace {

// Greedy word wrap; a word longer than the width is cut.
std::vector<std::string> wrap_words(const std::string& sentence, int width) {
  std::vector<std::string> lines;
  std::istringstream words(sentence);
  std::string word;
  std::string line;
  while (words >> word) {
    // The 1 counts the joining space. An empty line takes a word of any length, so an overlong
    // word never leaves a blank line before it.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  // The tail of an overlong word is lost, not carried to the next line. A width below 1 counts as
  // 1, since a negative one would turn into a huge size_t and cut nothing.
  for (std::string& l : lines) l.resize(std::min<size_t>(l.size(), std::max(width, 1)));
  return lines;
}

}  // namespace

bool window_fits_game(int width, int height) {
  return width >= ScreenModel::columns && height >= ScreenModel::rows;
}

std::vector<NoticeLine> small_window_notice(int width, int height) {
  const std::string sentence = "Please make the window at least 80 x 24 (now " +
                               std::to_string(width) + " x " + std::to_string(height) + ")";
  const std::vector<std::string> lines = wrap_words(sentence, width);
  // At 40 x 20 the sentence wraps to 39 and 13 characters: rows 9 and 10, columns 0 and 13. With
  // more lines than rows, top stays 0 and the later lines fall below the window.
  const int top = std::max(0, (height - static_cast<int>(lines.size())) / 2);
  std::vector<NoticeLine> notice;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int left = std::max(0, (width - static_cast<int>(lines[i].size())) / 2);
    notice.push_back({top + static_cast<int>(i), left, lines[i]});
  }
  return notice;
}

}  // namespace torvanex
