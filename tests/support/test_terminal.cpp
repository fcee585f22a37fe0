// The test terminal.
#include "support/test_terminal.hpp"

#include "seam/exit_status.hpp"

namespace torvanex {

TestTerminal::TestTerminal(std::string_view keys) { add_keys(keys); }

void TestTerminal::write(std::string_view bytes) {
  bytes_.append(bytes);
  screen_.feed(bytes);
}

int TestTerminal::poll_key() {
  ++polls_;
  if (keys_.empty()) throw Stop(exit_input_ended);  // like a script whose keys ran out
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void TestTerminal::pause(int counts) {
  pauses_.push_back(counts);
  if (on_pause_) on_pause_(screen_, counts);
}

int TestTerminal::show_page(std::string_view page) {
  // Kept before the poll, so a page on which the keys run out is still listed when Stop is thrown.
  pages_shown_.emplace_back(page);
  return poll_key();
}

void TestTerminal::add_keys(std::string_view keys) {
  // Through unsigned char, bytes from 128 up stay positive where char is signed.
  for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
}

// The empty polls queue in order with the keys, so wait_key can return no_key too.
void TestTerminal::idle(int polls) { keys_.insert(keys_.end(), polls, no_key); }

}  // namespace torvanex
