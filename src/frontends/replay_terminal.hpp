// A terminal that plays a recorded game back: the keys and seeds come from the record, the
// stream goes to another terminal. Paced, it keeps the time the keys came, and the player's
// own keys steer it: any key holds the replay or lets it go on, "q" ends it.
#pragma once

#include <chrono>
#include <cstdint>
#include <utility>

#include "frontends/game_record.hpp"
#include "seam/terminal.hpp"

namespace torvanex {

class ReplayTerminal : public Terminal {
 public:
  ReplayTerminal(Terminal& shown_on, GameRecord record, bool paced);

  void write(std::string_view bytes) override { shown_on_.write(bytes); }
  // The recorded empty polls, then the recorded key; when the record ends, the input ends (in a
  // terminal, once the player has seen the last screen and pressed a key).
  int poll_key() override;
  // The next recorded key: empty polls recorded before it (by a recording made when every
  // wait polled) stand for no time.
  int wait_key() override;
  void discard_waiting_key() override {}
  // Paced, the game's pauses last as long as they did, the player's keys steering them too.
  void pause(int counts) override;
  void pace_step() override;
  void release() override { shown_on_.release(); }
  // A replay shown in a browser page sends it the figures of the game it plays back, as it
  // paints.
  void set_page_source(std::function<std::string()> source) override {
    shown_on_.set_page_source(std::move(source));
  }

  // The recorded seed of the next seeding, or `own` once the record has none left.
  std::uint32_t next_seed(std::uint32_t own);
  // Whether the record's last line was cut off.
  bool ended_early() const { return record_.ended_early; }
  // Whether the record still holds a key, or a seed.
  bool keys_left() const { return !record_.keys.empty(); }
  bool seeds_left() const { return !record_.seeds.empty(); }

 private:
  using Clock = std::chrono::steady_clock;

  void wait_until(Clock::duration at);
  [[noreturn]] void end_of_record();
  void take_player_key(int key);
  Clock::duration played() const;

  Terminal& shown_on_;
  GameRecord record_;
  bool paced_;
  Clock::time_point start_ = Clock::now();
  Clock::duration held_for_{};  // time spent held by the player, not part of the game's pace
};

}  // namespace torvanex
