// A terminal for tests: keeps every byte the game sends, plays them into a screen model, and
// answers polls from a key script. When the script runs out the game stops as a script would.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/screen_model.hpp"
#include "seam/console.hpp"
#include "seam/terminal.hpp"

namespace torvanex {

class TestTerminal : public Terminal {
 public:
  explicit TestTerminal(std::string_view keys = "");

  void write(std::string_view bytes) override;
  int poll_key() override;
  int wait_key() override { return poll_key(); }
  void discard_waiting_key() override {}
  void pause(int counts) override;
  void pace_step() override {}
  void release() override {}

  // Appends keys to the script; `idle` appends polls that find no key.
  void add_keys(std::string_view keys);
  void idle(int polls);
  // Called at every pause with the screen as it stands, so a test can see a screen that the
  // game clears once the pause is over (the title).
  void on_pause(std::function<void(const ScreenModel&, int counts)> look) { on_pause_ = look; }

  // Lets the terminal show the almanac's pages, as a person's terminal does: each page shown is
  // kept, and the key that turns it comes from the script.
  void let_pages_show() { shows_pages_ = true; }
  bool shows_pages() const override { return shows_pages_; }
  int show_page(std::string_view page) override;
  void close_page() override { ++pages_closed_; }
  const std::vector<std::string>& pages_shown() const { return pages_shown_; }
  int pages_closed() const { return pages_closed_; }

  Console& out() { return console_; }
  const ScreenModel& screen() const { return screen_; }
  const std::string& bytes() const { return bytes_; }
  const std::vector<int>& pauses() const { return pauses_; }
  int polls() const { return polls_; }

 private:
  std::deque<int> keys_;
  std::string bytes_;
  ScreenModel screen_;
  std::vector<int> pauses_;
  int polls_ = 0;
  std::function<void(const ScreenModel&, int)> on_pause_;
  bool shows_pages_ = false;
  std::vector<std::string> pages_shown_;
  int pages_closed_ = 0;
  Console console_{*this};
};

}  // namespace torvanex
