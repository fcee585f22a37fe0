// The game's options, one line of the table each, and the reading of a command line by it.
#include "app/command_line.hpp"

#include <charconv>
#include <string_view>

#include "seam/control_texts.hpp"
#include "state/hall_of_fame.hpp"

namespace torvanex {

// Ends in a new line, as help_text() puts it straight into the middle of its own text.
const char* const usage_text =
    "usage: torvanex [--seed N] [--record FILE | --replay FILE | --resume FILE | --abandon FILE] "
    "[--score-file FILE] [--player KEY] [--scores] [--no-handover] [--in-browser] [--no-sync] "
    "[--help] [--version]\n";

// The descriptions are written by hand apart from the options table, so an option added there must
// be added here and in usage_text as well.
std::string help_text() {
  return std::string("TORVANEX - run the United Kingdom as Prime Minister and Chancellor.\n\n") +
         usage_text +
         "\n"
         "  --seed N         replay a game: every seeding of the random numbers uses N (0 to "
         "4294967295)\n"
         "  --record FILE    keep a record of the game in FILE, to be played back with --replay\n"
         "  --replay FILE    play a recorded game back (in a terminal at its own pace: any key\n"
         "                   holds it or lets it go on, q ends it)\n"
         "  --resume FILE    go on with the game journaled in FILE where it was left, journaling\n"
         "                   on; with no FILE yet, a new game journaled to it\n"
         "  --abandon FILE   end the game journaled in FILE for good without playing on\n"
         "  --score-file FILE keep the hall of fame in FILE (a scripted game enters it too)\n"
         "  --player KEY     the player this game's governments are counted against in a hall\n"
         "                   of fame many players share (letters and digits): 3 places each\n"
         "  --scores         show the hall of fame (the ten governments that lasted longest)\n"
         "  --no-handover    end plainly instead of handing over to ORVALE\n"
         "  --in-browser     the game is shown in a browser page by torvanex-web: the almanac's\n"
         "                   figures, and what it has to say once it ends, go to the page\n"
         "  --no-sync        the game does not sync its journal to the disk itself (torvanex-web\n"
         "                   syncs the journals of all its games at once)\n"
         "  --help           show this text\n"
         "  --version        show the version\n\n"
         "Saved games (NAME.TVX) are kept in the current directory.\n";
}

namespace {

// A whole number from 0 to 4294967295, nothing else (no sign, no blanks).
std::optional<std::uint32_t> seed_in(std::string_view text) {
  std::uint32_t seed = 0;
  // An empty text or a leading sign or blank is refused before any conversion.
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  // from_chars stops at the first character that is not a digit, so "12x" leaves `end` short of
  // the end and is refused; 4294967296 does not fit 32 bits and comes back as an error. Leading
  // zeros are accepted: "007" is 7.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

// One option of the command line.
struct Option {
  // Compared whole, dashes included, so "--seed=5" matches nothing: the value has to be a word of
  // its own.
  std::string_view name;
  // What the word after it must be ("a file name"); empty for an option that takes none.
  std::string_view needs;
  // Sets what the option asks for, given the word after it; false when that word is not what
  // the option needs.
  bool (*take)(CommandLine& line, std::string_view word);
};

// These phrases complete the error messages, as in "--seed needs a whole number from 0 to
// 4294967295, not 'x'", and a phrase that is not empty is also what makes the parser take the next
// word.
constexpr std::string_view a_file_name = "a file name";
constexpr std::string_view a_seed = "a whole number from 0 to 4294967295";
constexpr std::string_view a_key = "a key of 1 to 64 letters and digits";

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Most use the comma operator to make an assignment and then return true. Each sets its
// field afresh, so when an option is repeated the last one counts.
constexpr Option options[] = {
    {"--help", "",
     [](CommandLine& c, std::string_view) { return c.asks = CommandLine::help, true; }},
    {"--version", "",
     [](CommandLine& c, std::string_view) { return c.asks = CommandLine::version, true; }},
    {"--seed", a_seed,
     [](CommandLine& c, std::string_view w) { return (c.seed = seed_in(w)).has_value(); }},
    {"--no-handover", "",
     [](CommandLine& c, std::string_view) { return c.hand_over = false, true; }},
    {"--in-browser", "",
     [](CommandLine& c, std::string_view) { return c.in_browser = true, true; }},
    {"--no-sync", "", [](CommandLine& c, std::string_view) { return c.sync = false, true; }},
    {"--record", a_file_name,
     [](CommandLine& c, std::string_view w) { return c.record_file = w, true; }},
    {"--replay", a_file_name,
     [](CommandLine& c, std::string_view w) { return c.replay_file = w, true; }},
    {"--resume", a_file_name,
     [](CommandLine& c, std::string_view w) {
       // --resume and --abandon share journal_file, so each sets `abandon` as well; otherwise a
       // value left by the other would decide what is done with this file.
       return c.journal_file = w, c.abandon = false, true;
     }},
    {"--abandon", a_file_name,
     [](CommandLine& c, std::string_view w) { return c.journal_file = w, c.abandon = true, true; }},
    {"--score-file", a_file_name,
     [](CommandLine& c, std::string_view w) { return c.score_file = w, true; }},
    {"--player", a_key,
     [](CommandLine& c, std::string_view w) {
       // The key is stored only after both tests pass, so a refused word leaves c.player as it
       // was.
       return !w.empty() && is_hall_of_fame_player(w) && (c.player = w, true);
     }},
    {"--scores", "",
     [](CommandLine& c, std::string_view) { return c.asks = CommandLine::scores, true; }},
};

// The option named `name`, or null.
const Option* option_named(std::string_view name) {
  // Returns a pointer into the static table, which stays good for the whole run.
  for (const Option& option : options)
    if (option.name == name) return &option;
  return nullptr;
}

// A word of the command line as it may be said on a terminal.
std::string said(std::string_view word) { return ctl::with_controls_shown(word); }

}  // namespace

// Reads from left to right and stops at the first word that is wrong. Words from the command line
// pass through said() before they go into a message, so control characters in them do not reach
// the terminal raw.
Result<CommandLine> parse_command_line(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const Option* option = option_named(arg);
    // Both cases are failures; the dash only decides whether the word is called an option or an
    // argument.
    if (option == nullptr && arg.starts_with("-"))
      return failure("unknown option '" + said(arg) + "'");
    if (option == nullptr) return failure("unexpected argument '" + said(arg) + "'");
    std::string_view word;
    if (!option->needs.empty()) {
      // An empty word, as from an unset shell variable in quotes, counts as missing. Any other
      // word is taken as the value, even one that starts with a dash.
      if (i + 1 >= argc || *argv[i + 1] == '\0')
        return failure(std::string(arg) + " needs " + std::string(option->needs));
      // Moves the loop's own index on, so that the value is not read again as an option.
      word = argv[++i];
    }
    // Options that take no word always return true here, so this message is only made with a
    // phrase in `needs`.
    if (!option->take(line, word))
      return failure(std::string(arg) + " needs " + std::string(option->needs) + ", not '" +
                     said(word) + "'");
    // Help and the version are given at once, whatever follows them.
    if (line.asks == CommandLine::help || line.asks == CommandLine::version) return line;
  }
  // Counts the files named, once the whole line is read, so the order of the options makes no
  // difference. Help and version have returned before this and are given even beside such a clash.
  if (int(!line.record_file.empty()) + int(!line.replay_file.empty()) +
          int(!line.journal_file.empty()) >
      1)
    return failure("--record, --replay, --resume and --abandon cannot be used together");
  return line;
}

}  // namespace torvanex
