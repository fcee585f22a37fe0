// torvanex [--seed N] [--record FILE | --replay FILE | --resume FILE | --abandon FILE]
// [--score-file FILE] [--player KEY] [--scores] [--no-handover] [--in-browser] [--help]
// [--version]: picks the terminal and runs the game.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/play_terminal.hpp"
#include "frontends/page_almanac.hpp"
#include "frontends/page_channel.hpp"
#include "game/government_record.hpp"
#include "game/program.hpp"
#include "game/version.hpp"
#include "seam/exit_status.hpp"
#include "state/score_file.hpp"

namespace {

using namespace torvanex;

// Writes `text` on `stream` and gives back `status`, the program's end.
int end_with(std::FILE* stream, const std::string& text, int status) {
  std::fputs(text.c_str(), stream);
  return status;
}

[[noreturn]] void hand_over_to_orvale() {
  char name[] = "ORVALE";
  char* argv[] = {name, nullptr};
  std::signal(SIGPIPE, SIG_DFL);  // the menu program starts with the usual signals
  ::execvp(name, argv);
  std::exit(exit_success);  // no menu program to go to: a plain end
}

// The hall of fame: the file named on the command line, or the player's own; when there is
// none, `note` says why.
std::shared_ptr<ScoreFile> open_hall_of_fame(const CommandLine& line, std::string& note) {
  if (!line.score_file.empty())
    return std::make_shared<ScoreFile>(line.score_file, false, !line.in_browser, line.player);
  const Result<std::string> path = default_score_file();
  if (path) return std::make_shared<ScoreFile>(*path, true);
  note = "torvanex: no hall of fame: " + path.why();
  return nullptr;
}

// torvanex --scores: the hall of fame on stdout.
int list_scores(const CommandLine& line) {
  std::string note;
  const std::shared_ptr<ScoreFile> scores = open_hall_of_fame(line, note);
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

// A line the game has to say once it has ended: on standard error in a terminal; in a browser,
// a notice of the page, since the page shows what the game's terminal receives.
void say_after_the_game(const CommandLine& line, const std::string& said) {
  if (!line.in_browser) {
    std::fprintf(stderr, "%s\n", said.c_str());
    return;
  }
  const std::string notice = page::notice("said", said);
  std::fwrite(notice.data(), 1, notice.size(), stdout);
  std::fflush(stdout);
}

// Runs the game on `played_on`; the terminal is given back before anything is said: first why
// the program ends, then what became of the game's record, then the hall of fame's word, then
// the lines the game left for afterwards. Without --no-handover the hand-over starts ORVALE.
int play(PlayTerminal& played_on, const CommandLine& line) {
  DriverOptions options;
  options.seed = line.seed;
  // The browser page draws the almanac's figures; only a person's terminal sends them.
  if (line.in_browser) options.page_figures = page::AlmanacSource{};
  played_on.fill_in(options);
  options.names_folders = !line.in_browser;
  // Only a hall of fame that players share counts each government once, by its id.
  options.numbers_governments = !line.player.empty();
  // A game played in a terminal enters the hall of fame, and so does one abandoned; a scripted
  // one only when the file is named, and a replay never (it is watched, not played).
  std::string hall_note;
  if ((played_on.interactive() || played_on.abandoning() || !line.score_file.empty()) &&
      !played_on.replaying())
    options.hall_of_fame = open_hall_of_fame(line, hall_note);
  std::vector<std::string> afterwords;
  options.say_afterwards = [&afterwords](const std::string& said) { afterwords.push_back(said); };
  ProgramExit exit = run_program(played_on.terminal(), options);
  played_on.after_the_game(exit);
  if (!exit.message.empty()) say_after_the_game(line, "torvanex: " + exit.message);
  if (const std::string note = played_on.record_note(); !note.empty())
    say_after_the_game(line, "torvanex: " + note);
  if (!hall_note.empty()) say_after_the_game(line, hall_note);
  for (const std::string& said : afterwords) say_after_the_game(line, said);
  if (exit.hand_over && line.hand_over) hand_over_to_orvale();
  return exit.status;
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
  const Result<CommandLine> line = parse_command_line(argc, argv);
  if (!line)
    return end_with(stderr, "torvanex: " + line.why() + "\n" + usage_text, exit_bad_command_line);
  if (line->asks == CommandLine::help) return end_with(stdout, help_text(), exit_success);
  if (line->asks == CommandLine::version)
    return end_with(stdout, std::string("torvanex ") + version() + "\n", exit_success);
  if (line->asks == CommandLine::scores) return list_scores(*line);

  std::signal(SIGPIPE, SIG_IGN);  // a script that stops reading ends the game by a failed write
  Result<PlayTerminal, ProgramExit> played_on = open_play_terminal(*line);
  if (!played_on) {
    const ProgramExit& exit = played_on.why();
    return end_with(stderr, "torvanex: " + exit.message + "\n", exit.status);
  }
  return play(*played_on, *line);
}
