// Playing a recorded game back.
#include "frontends/replay_terminal.hpp"

#include <utility>

#include "frontends/tty_pace.hpp"
#include "seam/exit_status.hpp"

namespace torvanex {

ReplayTerminal::ReplayTerminal(Terminal& shown_on, GameRecord record, bool paced)
    : shown_on_(shown_on), record_(std::move(record)), paced_(paced) {}

int ReplayTerminal::poll_key() {
  if (record_.keys.empty()) end_of_record();
  RecordedKey& next = record_.keys.front();
  if (next.empty_polls > 0) {
    --next.empty_polls;
    // Paced, each empty poll takes the time of one, watching the player's keys and signals.
    if (paced_) take_player_key(shown_on_.poll_key());
    return no_key;
  }
  if (paced_) wait_until(std::chrono::milliseconds(next.at_ms));
  const int key = next.code;
  record_.keys.pop_front();
  return key;
}

int ReplayTerminal::wait_key() {
  if (!record_.keys.empty()) record_.keys.front().empty_polls = 0;
  return poll_key();
}

void ReplayTerminal::pause(int counts) {
  if (paced_)
    wait_until(played() + tty_pace::pause_count * counts);
  else
    shown_on_.pause(counts);
}

void ReplayTerminal::pace_step() {
  if (paced_)
    wait_until(played() + tty_pace::step_wait);
  else
    shown_on_.pace_step();
}

std::uint32_t ReplayTerminal::next_seed(std::uint32_t own) {
  if (record_.seeds.empty()) return own;
  const std::uint32_t seed = record_.seeds.front();
  record_.seeds.pop_front();
  return seed;
}

// A person watching sees the last screen until a key is pressed; a script ends at once. Like
// a script's keys, a record that runs out needs no words.
void ReplayTerminal::end_of_record() {
  if (paced_) shown_on_.wait_key();
  throw Stop(exit_input_ended);
}

// The game's time so far, less the time the player held it.
ReplayTerminal::Clock::duration ReplayTerminal::played() const {
  return Clock::now() - start_ - held_for_;
}

// Shows the screen until the game's time comes to `at`, taking the player's keys meanwhile: a
// poll at a time, so that "q" and signals are answered at once.
void ReplayTerminal::wait_until(Clock::duration at) {
  do {
    take_player_key(shown_on_.poll_key());
  } while (played() < at);
}

// "q" ends the replay, a normal end that needs no words; any other key holds it until the next.
void ReplayTerminal::take_player_key(int key) {
  if (key == no_key) return;
  if (key == 'q' || key == 'Q') throw Stop(exit_success);
  const Clock::time_point held = Clock::now();
  const int resume = shown_on_.wait_key();
  held_for_ += Clock::now() - held;
  if (resume == 'q' || resume == 'Q') throw Stop(exit_success);
}

}  // namespace torvanex
