// Setting up the terminal to play on: the record to replay or to write, then the device.
#include "app/play_terminal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "frontends/game_record.hpp"
#include "frontends/stream_terminal.hpp"
#include "frontends/tty_terminal.hpp"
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

Terminal& PlayTerminal::terminal() {
  if (replay_) return *replay_;
  if (recording_) return *recording_;
  return *device_;
}

std::function<std::uint32_t(std::uint32_t)> PlayTerminal::seeding() {
  if (ReplayTerminal* replay = replay_.get())
    return [replay](std::uint32_t own) { return replay->next_seed(own); };
  if (RecordingTerminal* recording = recording_.get())
    return [recording](std::uint32_t own) { return recording->record_seed(own); };
  return {};
}

std::string PlayTerminal::record_note() const {
  if (replay_ && replay_->ended_early())
    return "the record " + said(replay_file_) + " ended early: its last line was cut off";
  // The game went on without its record; once it is over, the player learns the record is
  // not whole.
  if (recording_ && !recording_->failure().empty())
    return "the record " + said(record_file_) + " could not be written whole (" +
           recording_->failure() + "): it ends early";
  return "";
}

Result<PlayTerminal, ProgramExit> open_play_terminal(const CommandLine& line) {
  PlayTerminal played_on;
  played_on.record_file_ = line.record_file;
  played_on.replay_file_ = line.replay_file;
  std::optional<GameRecord> record;
  if (!line.replay_file.empty()) {
    Result<GameRecord> read = read_game_record_file(line.replay_file);
    if (!read)
      return ending(exit_bad_command_line,
                    said(line.replay_file) + " is not a game record: " + read.why());
    record = std::move(*read);
  }
  int record_fd = -1;
  if (!line.record_file.empty()) {
    record_fd = ::open(line.record_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (record_fd < 0)
      return ending(exit_bad_command_line, said(line.record_file) + ": " + std::strerror(errno));
  }

  played_on.interactive_ = ::isatty(0) && ::isatty(1);
  if (played_on.interactive_) {
    Result<std::unique_ptr<Terminal>> tty = open_tty_terminal();
    if (!tty) return ending(exit_input_ended, tty.why());
    played_on.device_ = std::move(*tty);
  } else {
    played_on.device_ = std::make_unique<StreamTerminal>(0, 1);
  }
  if (record)
    played_on.replay_ = std::make_unique<ReplayTerminal>(*played_on.device_, std::move(*record),
                                                         played_on.interactive_);
  if (record_fd >= 0)
    played_on.recording_ = std::make_unique<RecordingTerminal>(*played_on.device_, record_fd);
  return played_on;
}

}  // namespace torvanex
