// A game that keeps a journal to be resumed from: the journal's events since the game last
// started are played again at once and unseen, then the screen the game stands at is painted
// and the game goes on live, each new event appended to the same file. Playing a journal again
// and again resumes the same game every time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "frontends/game_record.hpp"
#include "frontends/recording_terminal.hpp"
#include "frontends/replay_terminal.hpp"
#include "frontends/screen_model.hpp"
#include "seam/terminal.hpp"

namespace torvanex {

class JournalTerminal : public Terminal {
 public:
  // What to do once the journal's events have been played again.
  enum class Then {
    go_on,    // paint the screen and play on live
    abandon,  // stop there, unseen: the game is over for good
  };

  // Plays version `version` of the game on `live_on`, journaling into the file `fd` (opened for
  // appending and kept by the caller) that holds `journal`, or nothing yet. `name` is the
  // file's name in what is said. `durable`: the journal reaches the disk at most a second after
  // each key (otherwise whoever runs the game syncs it).
  JournalTerminal(Terminal& live_on, int fd, const GameRecord& journal, std::string name,
                  std::string version, Then then = Then::go_on, bool durable = true);

  void write(std::string_view bytes) override;
  int poll_key() override;
  PolledKeys poll_key_within(int polls) override;
  int wait_key() override;
  void discard_waiting_key() override;
  void pause(int counts) override;
  void pace_step() override;
  void release() override { live_on_.release(); }
  bool shows_pages() const override { return recording_ && recording_->shows_pages(); }
  int show_page(std::string_view page) override { return recording_->show_page(page); }
  void close_page() override { recording_->close_page(); }
  // The page's figures go to the terminal the game is shown on, which asks for them as it paints
  // (and it paints nothing while the journal is played again).
  void set_page_source(std::function<std::string()> source) override {
    live_on_.set_page_source(std::move(source));
  }

  // The seed of a seeding: the journal's while it is played again, then the game's own.
  std::uint32_t seed(std::uint32_t own);
  // The game starts (again).
  void starting();
  // The program ends for good: the journal's last line says so. A game that ends while its
  // journal is played again was not left waiting for a key: that is refused, and the reason
  // returned ("" when the end is written).
  std::string ended_for_good();
  // Whether the journal's events are being played again.
  bool replaying() const { return !live_; }
  // Why the journal could not be written whole, or "".
  std::string failure() const { return recording_ ? recording_->failure() : ""; }

 private:
  // The journal's events are all played: the game is where it was left.
  void go_live();
  void show_unseen();
  std::string refusal(const std::string& why) const;
  [[noreturn]] void refuse(const std::string& why) const;

  Terminal& live_on_;
  int fd_;
  std::string name_;
  Then then_;
  ReplayTerminal replay_;
  RecordingStart start_;
  bool cut_ = false;          // the journal's last line was cut off and is taken away
  std::size_t whole_length_;  // the bytes of its whole lines
  bool start_marked_;         // the journal's last start has no event after it yet
  bool replayed_ = false;     // an event of the journal has been played again
  bool live_ = false;
  ScreenModel model_;   // the screen as the events played again leave it
  std::string unseen_;  // the stream they wrote that the model has not yet taken
  std::optional<RecordingTerminal> recording_;
};

}  // namespace torvanex
