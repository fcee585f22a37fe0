// Setting up the terminal to play on: the record to replay or to write, then the device.
#include "app/play_terminal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "frontends/game_record.hpp"
#include "frontends/journal_file.hpp"
#include "frontends/stream_terminal.hpp"
#include "frontends/tty_terminal.hpp"
#include "game/version.hpp"
#include "seam/control_texts.hpp"
#include "seam/exit_status.hpp"

namespace torvanex {

namespace {

// A file name as it may be said on a terminal.
std::string said(const std::string& path) { return ctl::with_controls_shown(path); }

// The program's end with the line `message` for stderr.
Failure<ProgramExit> ending(int status, std::string message) {
  return {ProgramExit{false, status, std::move(message)}};
}

}  // namespace

// The journal, replay and recording terminals each wrap the device, so the game must be given the
// wrapper when there is one; played on the bare device, it would go past the record.
// parse_command_line lets at most one of the three be asked for.
Terminal& PlayTerminal::terminal() {
  if (journal_) return *journal_;
  if (replay_) return *replay_;
  if (recording_) return *recording_;
  return *device_;
}

// Hooks the game's seeding and start into whichever record is in use; with none, the options stay
// as they were. The lambdas hold plain pointers to the terminals, so this object must outlive the
// options.
void PlayTerminal::fill_in(DriverOptions& options) {
  if (ReplayTerminal* replay = replay_.get())
    options.seeding = [replay](std::uint32_t own) { return replay->next_seed(own); };
  // A recorded game's seeds pass through the recording as they are drawn, since a playback needs
  // the same ones to run the same way.
  if (RecordingTerminal* recording = recording_.get()) {
    options.seeding = [recording](std::uint32_t own) { return recording->record_seed(own); };
    options.starting = [recording] { recording->record_start(); };
  }
  if (JournalTerminal* journal = journal_.get()) {
    options.seeding = [journal](std::uint32_t own) { return journal->seed(own); };
    options.starting = [journal] { journal->starting(); };
    options.replaying = [journal] { return journal->replaying(); };
    options.enter_when_stopped = abandon_;  // a journaled game that is stopped will go on
  }
}

void PlayTerminal::after_the_game(ProgramExit& exit) {
  if (recording_ && exit.ended_for_good) recording_->record_end();
  // A journal is closed for good when its game has ended for good, or when an abandoning run got
  // through with success. A resumed game that merely stopped returns here, its journal left to be
  // resumed.
  if (!journal_ || !(exit.ended_for_good || (abandon_ && exit.status == exit_success))) return;
  // An empty text means the journal was closed. Otherwise the refusal replaces the whole exit, so
  // the program reports it even if the game itself went well.
  if (std::string refused = journal_->ended_for_good(); !refused.empty())
    exit = {false, exit_bad_command_line, std::move(refused), false};
}

// What to tell the player about the record once the game is over, or an empty text when there is
// nothing to say.
std::string PlayTerminal::record_note() const {
  if (replay_ && replay_->ended_early())
    return "the record " + said(replay_file_) + " ended early: its last line was cut off";
  // The game went on without its record; once it is over, the player learns the record is
  // not whole.
  const std::string failure = recording_ ? recording_->failure()
                              : journal_ ? journal_->failure()
                                         : "";
  if (!failure.empty())
    return "the record " + said(recording_ ? record_file_ : journal_file_) +
           " could not be written whole (" + failure + "): it ends early";
  return "";
}

// Everything that can be refused over a file is done before the terminal is opened, so those
// messages are not written over a screen already set up for play.
Result<PlayTerminal, ProgramExit> open_play_terminal(const CommandLine& line) {
  PlayTerminal played_on;
  played_on.record_file_ = line.record_file;
  played_on.replay_file_ = line.replay_file;
  // Held here for now: the ReplayTerminal that takes it over needs the device, which is opened
  // further down.
  std::optional<GameRecord> record;
  if (!line.replay_file.empty()) {
    Result<GameRecord> read = read_game_record_file(line.replay_file);
    if (!read)
      return ending(exit_bad_command_line,
                    said(line.replay_file) + " is not a game record: " + read.why());
    record = std::move(*read);
  }
  played_on.journal_file_ = line.journal_file;
  played_on.abandon_ = line.abandon;
  std::optional<OpenedJournal> journal;
  if (!line.journal_file.empty()) {
    Result<OpenedJournal> opened = open_journal(line.journal_file, version());
    if (!opened) return ending(exit_bad_command_line, opened.why());
    journal = std::move(*opened);
  }
  // Stays at -1 when no recording is asked for, which is what the test further down goes by.
  int record_fd = -1;
  if (!line.record_file.empty()) {
    // An existing file is emptied at once, not when the first line is written. O_CLOEXEC keeps the
    // descriptor from a program started by exec.
    record_fd = ::open(line.record_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (record_fd < 0)
      return ending(exit_bad_command_line, said(line.record_file) + ": " + std::strerror(errno));
  }

  // An abandoned game is played to where it was left, unseen: it needs no terminal.
  played_on.interactive_ = ::isatty(0) && ::isatty(1) && !line.abandon;
  // Both input and output must be terminals: with either one piped or redirected, the game is
  // played over plain streams.
  if (played_on.interactive_) {
    Result<std::unique_ptr<Terminal>> tty =
        open_tty_terminal(line.in_browser ? LastScreen::kept : LastScreen::put_away);
    if (!tty) return ending(exit_input_ended, tty.why());
    played_on.device_ = std::move(*tty);
  } else {
    played_on.device_ = std::make_unique<StreamTerminal>(0, 1);
  }
  // The wrappers are made last because each takes a reference to the device.
  if (record)
    played_on.replay_ = std::make_unique<ReplayTerminal>(*played_on.device_, std::move(*record),
                                                         played_on.interactive_);
  if (record_fd >= 0)
    played_on.recording_ = std::make_unique<RecordingTerminal>(
        *played_on.device_, record_fd, RecordingStart{false, 0, false, version()});
  if (journal)
    played_on.journal_ = std::make_unique<JournalTerminal>(
        *played_on.device_, journal->fd, journal->record, said(line.journal_file), version(),
        line.abandon ? JournalTerminal::Then::abandon : JournalTerminal::Then::go_on, line.sync);
  // Moving the result moves only the owning pointers. The device stays where it is in memory, so
  // the wrappers' references to it remain good.
  return played_on;
}

}  // namespace torvanex
