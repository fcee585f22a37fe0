// The output layer joined to a terminal's keyboard: the key poll, typed lines and numbers,
// and the pauses. Every screen of the game talks to one Console.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "seam/output.hpp"
#include "seam/terminal.hpp"

namespace torvanex {

class Console : public Output {
 public:
  explicit Console(Terminal& terminal) : Output(terminal), terminal_(terminal) {}
  // One console per terminal: a copy would keep a print position of its own.
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The oldest waiting key as a text of one character, or the empty text.
  std::string poll_key();
  // Polls until a key comes, `polls` times at most, as the terminal can wait through them in
  // one sleep: the key (or the empty text) and how many polls found none before it.
  struct PolledKey {
    std::string key;
    int empty_polls = 0;
  };
  PolledKey poll_key_within(int polls);
  // Waits until one of `accepted` comes (letters are listed in the cases that count) and
  // returns it; every other key is ignored.
  std::string wait_for_key(std::string_view accepted);

  // Writes the prompt, echoes what is typed and returns the line once Enter is pressed; the
  // output then goes on at the start of the next line. `allow_comma` false refuses commas.
  std::string read_text(std::string_view prompt, bool allow_comma = true);
  // "? ", then a typed line that must read as a number; anything else is wiped and typed again.
  float read_number();

  // Beyond the rules: the pages that show_pages shows, made when they are asked for.
  void set_pages(std::function<std::vector<std::string>()> pages) { pages_ = std::move(pages); }
  // On a terminal that shows pages: the last page first, the page keys going back and forth,
  // until the space bar brings the game's screen back. Elsewhere it does nothing.
  void show_pages();

  void pause(int counts) { terminal_.pause(counts); }
  void discard_waiting_key() { terminal_.discard_waiting_key(); }
  Terminal& terminal() { return terminal_; }

 private:
  // The next key, from a poll or a wait; the LF of a CR LF is passed over. -1 for none.
  int next_key(bool wait);
  // `key`, unless it is the LF of a CR LF: then the key of one more poll or wait.
  int pass_line_feed(int key, bool wait);
  std::string read_line(bool allow_comma);
  void wipe(std::string_view typed);

  Terminal& terminal_;
  bool skip_line_feed_ = false;  // the LF of a CR LF that ended the last line is not a key
  std::function<std::vector<std::string>()> pages_;
};

}  // namespace torvanex
