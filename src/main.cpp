// torvanex [--seed N] [--help] [--version]: picks the terminal and runs the game.
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "game/program.hpp"
#include "terminal/exit_status.hpp"
#include "terminal/stream_terminal.hpp"
#include "terminal/tty_terminal.hpp"

namespace {

constexpr const char* usage = "usage: torvanex [--seed N] [--help] [--version]\n";

// A whole number from 0 to 4294967295, nothing else (no sign, no blanks).
bool parse_seed(std::string_view text, std::uint32_t& seed) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return error == std::errc() && end == text.data() + text.size();
}

void print_help() {
  std::printf(
      "TORVANEX - run the United Kingdom as Prime Minister and Chancellor.\n\n%s\n"
      "  --seed N    replay a game: every seeding of the random numbers uses N (0 to 4294967295)\n"
      "  --help      show this text\n"
      "  --version   show the version\n\n"
      "Saved games (NAME.TVX) are kept in the current directory.\n",
      usage);
}

[[noreturn]] void hand_over_to_orvale() {
  char name[] = "ORVALE";
  char* argv[] = {name, nullptr};
  std::signal(SIGPIPE, SIG_DFL);  // the menu program starts with the usual signals
  ::execvp(name, argv);
  std::exit(torvanex::exit_success);  // no menu program to go to: a plain end
}

}  // namespace

int main(int argc, char** argv) {
  torvanex::DriverOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::uint32_t seed = 0;
    if (arg == "--help") {
      print_help();
      return torvanex::exit_success;
    } else if (arg == "--version") {
      std::printf("torvanex %s\n", TORVANEX_VERSION);
      return torvanex::exit_success;
    } else if (arg == "--seed" && i + 1 < argc && parse_seed(argv[i + 1], seed)) {
      options.seed = seed;
      ++i;
    } else {
      std::fputs(usage, stderr);
      return torvanex::exit_bad_command_line;
    }
  }

  std::signal(SIGPIPE, SIG_IGN);
  const bool interactive = ::isatty(0) && ::isatty(1);
  std::unique_ptr<torvanex::Terminal> terminal;
  if (interactive)
    terminal = torvanex::open_tty_terminal();
  else
    terminal = std::make_unique<torvanex::StreamTerminal>(0, 1);

  const torvanex::ProgramExit exit = torvanex::run_program(*terminal, options);
  terminal.reset();
  if (!exit.message.empty()) std::fprintf(stderr, "torvanex: %s\n", exit.message.c_str());
  if (exit.hand_over) hand_over_to_orvale();
  return exit.status;
}
