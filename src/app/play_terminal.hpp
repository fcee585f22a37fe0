// The terminal a game is played on: the player's own or a script's streams, inside a replay or
// a recording when the command line asks for one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/command_line.hpp"
#include "frontends/journal_terminal.hpp"
#include "frontends/recording_terminal.hpp"
#include "frontends/replay_terminal.hpp"
#include "game/driver.hpp"
#include "seam/terminal.hpp"
#include "system/result.hpp"

namespace torvanex {

class PlayTerminal {
 public:
  PlayTerminal(PlayTerminal&&) = default;
  PlayTerminal& operator=(PlayTerminal&&) = default;

  // The terminal to play on: the replay or the recording when there is one, else the device.
  Terminal& terminal();
  // A person plays (or watches) on a terminal, not a script.
  bool interactive() const { return interactive_; }
  // A recorded game played back: it is watched, not played.
  bool replaying() const { return replay_ != nullptr; }
  // A journaled game abandoned: played to where it was left, unseen, and ended for good.
  bool abandoning() const { return journal_ && abandon_; }
  // What a replay, a record or a journal needs of the game (its seeding, its starts, whether its
  // events are played again); nothing without one.
  void fill_in(DriverOptions& options);
  // The game has ended as `exit` says: a record or a journal says when it ended for good; a
  // journal whose game ended while it was played again is refused, and `exit` says so.
  void after_the_game(ProgramExit& exit);
  // What became of the record or the replay, to be said once the game is over; empty when
  // there is nothing to say.
  std::string record_note() const;

 private:
  friend Result<PlayTerminal, ProgramExit> open_play_terminal(const CommandLine& line);
  PlayTerminal() = default;

  // Declared in the order they are made, so that the wrappers go before the device they use.
  std::unique_ptr<Terminal> device_;
  std::unique_ptr<ReplayTerminal> replay_;
  std::unique_ptr<RecordingTerminal> recording_;
  std::unique_ptr<JournalTerminal> journal_;
  bool abandon_ = false;
  bool interactive_ = false;
  std::string record_file_;
  std::string replay_file_;
  std::string journal_file_;
};

// The terminal to play the game `line` asks for on: a replay's record read, a record's file
// made, the player's terminal taken over (or the streams of a script). When it cannot be, how
// the program ends instead.
Result<PlayTerminal, ProgramExit> open_play_terminal(const CommandLine& line);

}  // namespace torvanex
