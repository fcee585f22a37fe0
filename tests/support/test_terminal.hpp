// A terminal for tests: keeps every byte the game sends, plays them into a screen model, and
// answers polls from a key script. When the script runs out the game stops as a script would.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/screen_model.hpp"
#include "terminal/console.hpp"
#include "terminal/terminal.hpp"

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
  Console console_{*this};
};

}  // namespace torvanex
