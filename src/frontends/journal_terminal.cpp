// Resuming a journaled game, and journaling it on.
#include "frontends/journal_terminal.hpp"

#include <unistd.h>

#include <utility>

#include "seam/exit_status.hpp"

namespace torvanex {

namespace {

constexpr std::size_t unseen_most = 256 * 1024;  // bytes of stream kept before the model takes them

// The time into the game of its journal's last key.
std::int64_t played_ms(const GameRecord& journal) {
  return journal.keys.empty() ? 0 : journal.keys.back().at_ms;
}

}  // namespace

JournalTerminal::JournalTerminal(Terminal& live_on, int fd, const GameRecord& journal,
                                 std::string name, std::string version, Then then, bool durable)
    : live_on_(live_on),
      fd_(fd),
      name_(std::move(name)),
      then_(then),
      replay_(live_on, since_last_start(journal), false),
      start_{journal.whole_length > 0, played_ms(journal), durable, std::move(version)},
      cut_(journal.ended_early),
      whole_length_(journal.whole_length),
      start_marked_(journal.started && !replay_.keys_left() && !replay_.seeds_left()) {}

// While the journal is played again, the stream is kept and played into the screen model in
// large pieces, each from its last clear: resuming a long game plays only a little of it.
void JournalTerminal::write(std::string_view bytes) {
  if (live_) return recording_->write(bytes);
  unseen_.append(bytes);
  if (unseen_.size() >= unseen_most) show_unseen();
}

void JournalTerminal::show_unseen() {
  model_.feed_from_last_clear(unseen_);
  unseen_.clear();
}

int JournalTerminal::poll_key() {
  if (!live_ && replay_.keys_left()) {
    replayed_ = true;
    return replay_.poll_key();
  }
  if (!live_) go_live();
  return recording_->poll_key();
}

Terminal::PolledKeys JournalTerminal::poll_key_within(int polls) {
  if (live_) return recording_->poll_key_within(polls);
  const int key = poll_key();  // one poll at a time, as the journal counted them
  return {key, key == no_key ? 1 : 0};
}

int JournalTerminal::wait_key() {
  if (!live_ && replay_.keys_left()) {
    replayed_ = true;
    return replay_.wait_key();
  }
  if (!live_) go_live();
  return recording_->wait_key();
}

// Keys played again were never typed ahead: there is nothing to throw away.
void JournalTerminal::discard_waiting_key() {
  if (live_) recording_->discard_waiting_key();
}

void JournalTerminal::pause(int counts) {
  if (live_) recording_->pause(counts);
}

void JournalTerminal::pace_step() {
  if (live_) recording_->pace_step();
}

std::uint32_t JournalTerminal::seed(std::uint32_t own) {
  if (!live_) {
    if (replay_.seeds_left()) {
      replayed_ = true;
      return replay_.next_seed(own);
    }
    if (replay_.keys_left()) refuse("its keys go on past its seeds");
    go_live();
  }
  return recording_->record_seed(own);
}

// The start the journal marked last is where its replay begins; a start after all its events
// is a new one, unless the journal has marked it already.
void JournalTerminal::starting() {
  if (!live_ && (replay_.keys_left() || replay_.seeds_left())) return;
  if (!live_) go_live();
  if (start_marked_) {
    start_marked_ = false;
    return;
  }
  recording_->record_start();
}

std::string JournalTerminal::ended_for_good() {
  if (!live_) return refusal("its events play the game to its end");
  recording_->record_end();
  return "";
}

// A cut last line is taken away before anything follows it; the screen is painted only when
// the journal put anything on it.
void JournalTerminal::go_live() {
  if (replay_.seeds_left()) refuse("it holds seeds its keys never use");
  if (cut_ && ::ftruncate(fd_, off_t(whole_length_)) != 0)
    refuse("its cut last line cannot be taken away");
  live_ = true;
  recording_.emplace(live_on_, fd_, start_);
  if (then_ == Then::abandon) throw Stop(exit_success);
  show_unseen();
  if (replayed_) recording_->write(model_.repaint());
}

std::string JournalTerminal::refusal(const std::string& why) const {
  return name_ + " cannot be resumed: " + why;
}

void JournalTerminal::refuse(const std::string& why) const {
  throw Stop(exit_bad_command_line, refusal(why));
}

}  // namespace torvanex
