// The game's command line: what it asks for and the options it gives, read without a word
// said, so that main says what is wrong and a test can read any command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "system/result.hpp"

namespace torvanex {

// What a command line asks the program for.
struct CommandLine {
  enum Asks { game, help, version, scores };
  Asks asks = game;
  std::optional<std::uint32_t> seed;
  std::string record_file;
  std::string replay_file;
  std::string journal_file;  // --resume or --abandon
  bool abandon = false;      // --abandon: the journaled game ends for good, unseen
  std::string score_file;    // the hall of fame named on the command line
  std::string player;        // whose governments they are, in a hall of fame players share
  bool hand_over = true;     // false: the hand-over to ORVALE is a plain end
  bool in_browser = false;   // shown in a browser page by torvanex-web
  bool sync = true;          // false (--no-sync): the journal is not synced as the game goes
};

// "usage: torvanex [--seed N] ...", ending in a new line.
extern const char* const usage_text;

// The --help text: what the game is and its options.
std::string help_text();

// The command line argv[1] to argv[argc - 1], or what is wrong with it, in words shown as they
// may be said on a terminal.
Result<CommandLine> parse_command_line(int argc, const char* const* argv);

}  // namespace torvanex
