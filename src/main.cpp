// torvanex [--seed N] [--record FILE | --replay FILE | --resume FILE | --abandon FILE]
// [--score-file FILE] [--scores] [--no-handover] [--in-browser] [--help] [--version]: picks the
// terminal and runs the game.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/game_record.hpp"
#include "frontends/journal_file.hpp"
#include "frontends/journal_terminal.hpp"
#include "frontends/page_channel.hpp"
#include "frontends/recording_terminal.hpp"
#include "frontends/replay_terminal.hpp"
#include "frontends/stream_terminal.hpp"
#include "frontends/tty_terminal.hpp"
#include "game/government_record.hpp"
#include "game/program.hpp"
#include "game/version.hpp"
#include "state/score_file.hpp"
#include "terminal/control_texts.hpp"
#include "terminal/exit_status.hpp"

namespace {

using namespace torvanex;

constexpr const char* usage =
    "usage: torvanex [--seed N] [--record FILE | --replay FILE | --resume FILE | --abandon FILE] "
    "[--score-file FILE] [--scores] [--no-handover] [--in-browser] [--help] [--version]\n";

struct Arguments {
  std::optional<std::uint32_t> seed;
  std::string record_file;
  std::string replay_file;
  std::string journal_file;  // --resume or --abandon
  bool abandon = false;
  std::string score_file;  // the hall of fame named on the command line
  bool list_scores = false;
  bool hand_over = true;    // false: the hand-over to ORVALE is a plain end
  bool in_browser = false;  // shown in a browser page by torvanex-web
};

// A whole number from 0 to 4294967295, nothing else (no sign, no blanks).
bool parse_seed(std::string_view text, std::uint32_t& seed) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return error == std::errc() && end == text.data() + text.size();
}

// The --help text: what the game is and its options.
void print_help() {
  std::printf(
      "TORVANEX - run the United Kingdom as Prime Minister and Chancellor.\n\n%s\n"
      "  --seed N         replay a game: every seeding of the random numbers uses N (0 to "
      "4294967295)\n"
      "  --record FILE    keep a record of the game in FILE, to be played back with --replay\n"
      "  --replay FILE    play a recorded game back (in a terminal at its own pace: any key\n"
      "                   holds it or lets it go on, q ends it)\n"
      "  --resume FILE    go on with the game journaled in FILE where it was left, journaling\n"
      "                   on; with no FILE yet, a new game journaled to it\n"
      "  --abandon FILE   end the game journaled in FILE for good without playing on\n"
      "  --score-file FILE keep the hall of fame in FILE (a scripted game enters it too)\n"
      "  --scores         show the hall of fame (the ten governments that lasted longest)\n"
      "  --no-handover    end plainly instead of handing over to ORVALE\n"
      "  --in-browser     the game is shown in a browser page by torvanex-web: what it has to\n"
      "                   say once it ends goes to the page\n"
      "  --help           show this text\n"
      "  --version        show the version\n\n"
      "Saved games (NAME.TVX) are kept in the current directory.\n",
      usage);
}

// Says what is wrong with the command line, then how it is written.
int refuse(const std::string& what) {
  std::fprintf(stderr, "torvanex: %s\n%s", what.c_str(), usage);
  return exit_bad_command_line;
}

// The file named after an option, or nothing when there is none.
const char* file_after(int argc, char** argv, int i) {
  return i + 1 < argc && *argv[i + 1] != '\0' ? argv[i + 1] : nullptr;
}

// The arguments, or the exit status of a command line that asks for no game.
std::optional<int> parse_arguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::uint32_t seed = 0;
    if (arg == "--help") {
      print_help();
      return exit_success;
    } else if (arg == "--version") {
      std::printf("torvanex %s\n", version());
      return exit_success;
    } else if (arg == "--seed") {
      if (i + 1 >= argc || !parse_seed(argv[i + 1], seed))
        return refuse("--seed needs a whole number from 0 to 4294967295");
      args.seed = seed;
      ++i;
    } else if (arg == "--no-handover") {
      args.hand_over = false;
    } else if (arg == "--in-browser") {
      args.in_browser = true;
    } else if (arg == "--record" || arg == "--replay") {
      const char* file = file_after(argc, argv, i);
      if (file == nullptr) return refuse(std::string(arg) + " needs a file name");
      (arg == "--record" ? args.record_file : args.replay_file) = file;
      ++i;
    } else if (arg == "--resume" || arg == "--abandon") {
      const char* file = file_after(argc, argv, i);
      if (file == nullptr) return refuse(std::string(arg) + " needs a file name");
      args.journal_file = file;
      args.abandon = arg == "--abandon";
      ++i;
    } else if (arg == "--score-file") {
      const char* file = file_after(argc, argv, i);
      if (file == nullptr) return refuse("--score-file needs a file name");
      args.score_file = file;
      ++i;
    } else if (arg == "--scores") {
      args.list_scores = true;
    } else if (arg.starts_with("-")) {
      return refuse("unknown option '" + ctl::with_controls_shown(arg) + "'");
    } else {
      return refuse("unexpected argument '" + ctl::with_controls_shown(arg) + "'");
    }
  }
  if (int(!args.record_file.empty()) + int(!args.replay_file.empty()) +
          int(!args.journal_file.empty()) >
      1)
    return refuse("--record, --replay, --resume and --abandon cannot be used together");
  return std::nullopt;
}

// The whole of a record file, or nothing after saying why.
std::optional<GameRecord> read_record(const std::string& path) {
  std::string error;
  if (auto record = read_game_record_file(path, error)) return record;
  std::fprintf(stderr, "torvanex: %s is not a game record: %s\n",
               ctl::with_controls_shown(path).c_str(), error.c_str());
  return std::nullopt;
}

[[noreturn]] void hand_over_to_orvale() {
  char name[] = "ORVALE";
  char* argv[] = {name, nullptr};
  std::signal(SIGPIPE, SIG_DFL);  // the menu program starts with the usual signals
  ::execvp(name, argv);
  std::exit(exit_success);  // no menu program to go to: a plain end
}

// A line the game has to say once it has ended: on standard error in a terminal; in a browser,
// a notice of the page, since the page shows what the game's terminal receives.
void say_after_the_game(const Arguments& args, const std::string& line) {
  if (!args.in_browser) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  const std::string notice = page::notice("said", line);
  std::fwrite(notice.data(), 1, notice.size(), stdout);
  std::fflush(stdout);
}

// Runs the game on `terminal`; the terminal is given back before anything is said. `record_note`
// then says, when it has anything to say, what became of the game's record (and may change how
// the program ends); then come the lines the game left for afterwards. Without the hand-over the
// hand-over ends the program as the game's end does. `first_word`, when there is one, comes
// before what the game had to say.
int play(Terminal& terminal, DriverOptions options, const Arguments& args,
         const std::string& first_word,
         const std::function<std::string(ProgramExit&)>& record_note = {}) {
  std::vector<std::string> afterwords;
  options.say_afterwards = [&afterwords](const std::string& line) { afterwords.push_back(line); };
  ProgramExit exit = run_program(terminal, options);
  if (!exit.message.empty()) say_after_the_game(args, "torvanex: " + exit.message);
  if (const std::string note = record_note ? record_note(exit) : ""; !note.empty())
    say_after_the_game(args, "torvanex: " + note);
  if (!first_word.empty()) say_after_the_game(args, first_word);
  for (const std::string& line : afterwords) say_after_the_game(args, line);
  if (exit.hand_over && args.hand_over) hand_over_to_orvale();
  return exit.status;
}

// What to say of a record or journal that could not be written whole (the system's `failure`).
std::string written_whole(const std::string& failure, const std::string& path) {
  if (failure.empty()) return "";
  return "the record " + ctl::with_controls_shown(path) + " could not be written whole (" +
         failure + "): it ends early";
}

// The game journaled in `journal`, resumed from it (or abandoned: ended for good, unseen). Once
// the game ends for good, the journal's last line says so.
int play_journaled(Terminal& terminal, DriverOptions options, const Arguments& args,
                   const std::string& hall_note, const OpenedJournal& journal) {
  JournalTerminal journaled(
      terminal, journal.fd, journal.record, ctl::with_controls_shown(args.journal_file),
      args.abandon ? JournalTerminal::Then::abandon : JournalTerminal::Then::go_on);
  options.seeding = [&journaled](std::uint32_t own) { return journaled.seed(own); };
  options.starting = [&journaled] { journaled.starting(); };
  options.replaying = [&journaled] { return journaled.replaying(); };
  options.enter_when_stopped = args.abandon;  // a game stopped goes on when it is resumed
  return play(journaled, options, args, hall_note, [&](ProgramExit& exit) {
    if (!exit.ended_for_good && !(args.abandon && exit.status == exit_success))
      return written_whole(journaled.failure(), args.journal_file);
    if (std::string refused = journaled.ended_for_good(); !refused.empty()) {
      exit = {false, exit_bad_command_line, "", false};
      return refused;
    }
    return written_whole(journaled.failure(), args.journal_file);
  });
}

// The hall of fame: the file named on the command line, or the player's own; when there is
// none, `note` says why.
std::shared_ptr<ScoreFile> open_hall_of_fame(const Arguments& args, std::string& note) {
  if (!args.score_file.empty()) return std::make_shared<ScoreFile>(args.score_file, false);
  std::string why;
  if (const auto path = default_score_file(why)) return std::make_shared<ScoreFile>(*path, true);
  note = "torvanex: no hall of fame: " + why;
  return nullptr;
}

// torvanex --scores: the hall of fame on stdout.
int list_scores(const Arguments& args) {
  std::string note;
  const std::shared_ptr<ScoreFile> scores = open_hall_of_fame(args, note);
  if (!scores) {
    std::fprintf(stderr, "%s\n", note.c_str());
    return exit_bad_command_line;  // nowhere to look: asked of a home it lacks
  }
  std::vector<std::string> notes;
  const std::vector<HallOfFameEntry> hall = scores->read(notes);
  for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
  std::fputs(hall_of_fame_listing(hall, scores->path()).c_str(), stdout);
  return exit_success;
}

// A standard descriptor the program was started without is opened on /dev/null, so that no file
// opened later takes its number and gets the screen or an error line written into it.
bool fill_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!fill_closed_standard_descriptors()) return exit_internal_error;
  Arguments args;
  if (const auto status = parse_arguments(argc, argv, args)) return *status;
  if (args.list_scores) return list_scores(args);

  std::optional<GameRecord> record;
  if (!args.replay_file.empty() && !(record = read_record(args.replay_file)))
    return exit_bad_command_line;
  OpenedJournal journal;
  if (!args.journal_file.empty() && (journal = open_journal(args.journal_file)).fd < 0) {
    std::fprintf(stderr, "torvanex: %s\n", journal.error.c_str());
    return exit_bad_command_line;
  }
  int record_fd = -1;
  if (!args.record_file.empty()) {
    record_fd = ::open(args.record_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (record_fd < 0) {
      std::fprintf(stderr, "torvanex: %s: %s\n", ctl::with_controls_shown(args.record_file).c_str(),
                   std::strerror(errno));
      return exit_bad_command_line;
    }
  }

  std::signal(SIGPIPE, SIG_IGN);
  // An abandoned game is played to where it was left, unseen: it needs no terminal.
  const bool interactive = ::isatty(0) && ::isatty(1) && !args.abandon;
  std::unique_ptr<Terminal> terminal;
  if (interactive) {
    OpenedTty tty = open_tty_terminal();
    if (!tty.terminal) {
      std::fprintf(stderr, "torvanex: %s\n", tty.error.c_str());
      return exit_input_ended;
    }
    terminal = std::move(tty.terminal);
  } else {
    terminal = std::make_unique<StreamTerminal>(0, 1);
  }

  DriverOptions options;
  options.seed = args.seed;
  // A game played in a terminal enters the hall of fame; a scripted one only when the file is
  // named, and a replay never (it is watched, not played).
  // Said once the terminal is given back, where the player can read it.
  std::string hall_note;
  if ((interactive || args.abandon || !args.score_file.empty()) && !record)
    options.hall_of_fame = open_hall_of_fame(args, hall_note);
  if (journal.fd >= 0) return play_journaled(*terminal, options, args, hall_note, journal);
  if (record) {
    ReplayTerminal replay(*terminal, std::move(*record), interactive);
    options.seeding = [&replay](std::uint32_t own) { return replay.next_seed(own); };
    return play(replay, options, args, hall_note, [&](ProgramExit&) {
      return replay.ended_early() ? "the record " + ctl::with_controls_shown(args.replay_file) +
                                        " ended early: its last line was cut off"
                                  : "";
    });
  }
  if (record_fd >= 0) {
    RecordingTerminal recording(*terminal, record_fd);
    options.seeding = [&recording](std::uint32_t own) { return recording.record_seed(own); };
    options.starting = [&recording] { recording.record_start(); };
    // The game goes on without its record; once it is over, the player learns the record is
    // not whole. The exit status is the game's own.
    return play(recording, options, args, hall_note, [&](ProgramExit& exit) {
      if (exit.ended_for_good) recording.record_end();
      return written_whole(recording.failure(), args.record_file);
    });
  }
  return play(*terminal, options, args, hall_note);
}
