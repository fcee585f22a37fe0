// The seam between the game and whatever shows its character stream: a person's terminal, a
// script's pipes, or a test. The game writes the same bytes to each.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "seam/stop.hpp"

namespace torvanex {

// Somewhere the bytes of a stream go. Implemented by every Terminal and, for tests, by
// StringSink (tests/support). An Output writes to one sink for good, so none is copied.
class ByteSink {
 public:
  ByteSink() = default;
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// The key codes the game gives a meaning to.
namespace keys {
inline constexpr int backspace = 8;
inline constexpr int line_feed = 10;
inline constexpr int ctrl_l = 12;
inline constexpr int enter = 13;
inline constexpr int delete_key = 127;
}  // namespace keys

// A terminal the game plays on: bytes out, keys in, pauses. Implemented by TtyTerminal (a
// person's terminal), StreamTerminal (scripted play on stdin and stdout), RecordingTerminal and
// ReplayTerminal (a game recorded on another terminal, and played back) and, for tests,
// TestTerminal. There is one of each per game, so none is copied (a ByteSink cannot be).
class Terminal : public ByteSink {
 public:
  static constexpr int no_key = -1;

  // The oldest waiting key (a byte; Enter is 13, Backspace 8), or no_key. A person's terminal
  // waits a few milliseconds at most; a script waits until a key is there. Throws Stop
  // when no key can ever come.
  virtual int poll_key() = 0;

  // What came of polls made one after another until a key came: the key, or no_key, and how
  // many polls found nothing first.
  struct PolledKeys {
    int key = no_key;
    int empty_polls = 0;
  };

  // Polls for a key, at least once and at most `polls` times. Here that is one poll; a
  // person's terminal sleeps once until a key comes or the polls' time is up, and counts the
  // time gone by as polls.
  virtual PolledKeys poll_key_within([[maybe_unused]] int polls) {
    const int key = poll_key();
    return {key, key == no_key ? 1 : 0};
  }

  // The oldest waiting key, waiting as long as it takes: a person's terminal sleeps until a
  // key, a signal or a resize comes, with no timer. For the waits that count nothing. Throws
  // Stop when no key can ever come.
  virtual int wait_key() = 0;

  // The set-up routine's poll that throws a key away. A script's keys are all answers to
  // prompts, so there it takes nothing.
  virtual void discard_waiting_key() = 0;

  // A pause of `counts` empty counting steps; keys pressed meanwhile wait in order.
  virtual void pause(int counts) = 0;

  // A short wait after one step of a figure that climbs on the screen, so a person sees it
  // climb; a script does not wait.
  virtual void pace_step() = 0;

  // Flushes everything and gives the terminal back as it was found (before a hand-over).
  virtual void release() = 0;

  // Shows now what has been written so far, on a terminal that paints only as it polls or waits
  // for keys: before a slow step (a journal reaching the disk) that would hold the screen up.
  virtual void show_now() {}

  // Beyond the rules, on a person's terminal only: pages of the game's own record shown in
  // place of the game's screen. Whether this terminal shows them; a script's does not.
  virtual bool shows_pages() const { return false; }
  // Shows `page` (the bytes of an 80 x 24 screen of its own, written as the game writes its
  // screens) in place of the game's screen, waits for a key and returns it. The game's screen
  // and keys are left as they were. Throws Stop when no key can ever come.
  virtual int show_page(std::string_view page) {
    (void)page;
    return no_key;
  }
  // Shows the game's screen again exactly as it was before the first page.
  virtual void close_page() {}

  // Beyond the rules, on a person's terminal shown in a browser page only: `source` gives the
  // page's message (bytes the page reads and never draws) when what it tells has changed since
  // it last gave one, and the empty text otherwise. The terminal asks it each time it paints
  // and sends what it gives between frames, and sends the latest again whenever it repaints
  // everything. Empty: nothing is asked. Elsewhere it does nothing.
  virtual void set_page_source(std::function<std::string()> source) { (void)source; }
};

}  // namespace torvanex
