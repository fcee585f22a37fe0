// Parsing the server's command line: every value checked, nothing guessed.
#include "web/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/version.hpp"
#include "seam/control_texts.hpp"
#include "seam/exit_status.hpp"
#include "web/asio.hpp"

namespace torvanex::web {

namespace {

// Turns the command line into a ServerOptions, or into an exit status once something has been
// printed. parse_server_options walks the arguments from left to right and hands those that take a
// value to take_option, which picks a parser that checks range as well as form. A parser only
// answers true or false; the wording comes afterwards from fault_of, which looks the option up in
// needs_of, and refuse prints it with the usage. The options being filled are local to
// parse_server_options and dropped at the first refusal, so a parser may leave a refused number in
// them.
constexpr int longest_seconds = 10000000;  // about four months
// Bounds games, games per address and new players per minute alike. needs_of prints the same
// constant, so the message follows the check.
constexpr int most_games = 1000000;

constexpr const char* usage =
    "usage: torvanex-web [--listen HOST:PORT] [--data DIR] [--max-games N] [--max-per-ip N] "
    "[--idle-timeout SECONDS] [--grace SECONDS] [--keep-days DAYS] [--ping-interval SECONDS] "
    "[--wait-timeout SECONDS] [--new-players-per-minute N] [--behind-tls] [--public-name NAME]... "
    "[--cap-at-limits] [--game PATH] [--help] [--version]\n";

// The defaults in this text are typed by hand, apart from the initialisers in ServerOptions:
// changing one, such as 1800 for idle_timeout, means changing the other. The text is a printf
// format, so a literal percent sign in it would have to be doubled.
void print_help() {
  std::printf(
      "torvanex-web - serve TORVANEX to web browsers, one game per player.\n\n%s\n"
      "  --listen HOST:PORT      the address to serve (default 127.0.0.1:8080; [::1]:8080 for "
      "IPv6)\n"
      "  --data DIR              players' directories and the server's secret (default\n"
      "                          $XDG_DATA_HOME/torvanex-web or ~/.local/share/torvanex-web)\n"
      "  --max-games N           games at once, in all (default 200, or fewer if the machine's\n"
      "                          limits allow fewer); more than the limits allow is refused\n"
      "  --cap-at-limits         with a --max-games above the limits, serve as many as they "
      "allow\n"
      "  --max-per-ip N          games at once from one address (default 8); connections from\n"
      "                          it: 8 for each such game, and 8 more for a player told it is "
      "full\n"
      "  --idle-timeout SECONDS  end a game after this long without a key (default 1800)\n"
      "  --grace SECONDS         keep a game this long for its player to come back (default 60);\n"
      "                          its journal keeps it for the next visit\n"
      "  --keep-days DAYS        abandon an unfinished game's journal after this many days\n"
      "                          without its player, and remove journals set aside (default 30)\n"
      "  --ping-interval SECONDS ping every page this often (default 300); one that has sent\n"
      "                          nothing by the next ping has gone. A proxy in front must let a\n"
      "                          WebSocket be quiet for longer than this\n"
      "  --wait-timeout SECONDS  close a tab whose game is open in another this long after\n"
      "                          (default 30); a newer such tab closes the older at once\n"
      "  --new-players-per-minute N\n"
      "                          games of new players from one address in a minute (default 60)\n"
      "  --behind-tls            the server is reached through HTTPS: the cookie is Secure\n"
      "  --public-name NAME      a name the server is reached by (through a proxy); requests\n"
      "                          naming another host than NAME or the listening address are\n"
      "                          refused (may be given many times)\n"
      "  --game PATH             the game's program (default: torvanex beside this program)\n"
      "  --help                  show this text\n"
      "  --version               show the version\n",
      usage);
}

// Says what is wrong with the command line, then how it is written.
int refuse(const std::string& what) {
  // Goes to stderr, while help and version go to stdout. The status is returned rather than acted
  // on, and main exits with it.
  std::fprintf(stderr, "torvanex-web: %s\n%s", what.c_str(), usage);
  return exit_bad_command_line;
}

// Reads a number that is the whole of `text`: nothing before it, nothing after it.
template <class Number>
bool read_whole(std::string_view text, Number& value) {
  // from_chars skips no spaces, takes no plus sign and reports a number too large for the type. It
  // stops at the first character that does not fit, so "30s" reads as 30 without an error;
  // comparing `end` with the end of the text is what refuses it. Empty text is an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Days, fractions allowed (a test keeps journals for seconds), up to a hundred years.
bool parse_days(std::string_view text, double& value) {
  // from_chars can read "nan" and "inf": the first fails both comparisons, the second the upper
  // one.
  return read_whole(text, value) && value >= 0.0001 && value <= 36500;
}

// The number is stored before its range is checked: "0" puts 0 in `value` and returns false, so
// `value` means nothing after a false.
bool parse_count(std::string_view text, int& value) {
  return read_whole(text, value) && value >= 1 && value <= most_games;
}

// A game's seed: a whole number from 0 to 4294967295, no sign.
bool parse_seed(std::string_view text, std::optional<std::uint32_t>& seed) {
  // The unsigned 32-bit type does the range check: "-1" does not parse and 4294967296 is out of
  // range. The local keeps `seed` unset until the whole text has been read.
  std::uint32_t value = 0;
  if (!read_whole(text, value)) return false;
  seed = value;
  return true;
}

// Seconds, with a fraction if wanted, more than 0.
bool parse_seconds(std::string_view text, double& value) {
  // 0.5 passes but 0 does not, so no timeout can be switched off by giving it 0.
  return read_whole(text, value) && std::isfinite(value) && value > 0 && value <= longest_seconds;
}

// A host the server can listen on: a numeric address, or localhost.
bool is_listen_host(std::string_view host) {
  // Given an error code to fill, make_address reports a bad address there instead of throwing. It
  // only parses and looks nothing up, so other names are refused.
  boost::system::error_code error;
  asio::ip::make_address(std::string(host), error);
  return host == "localhost" || !error;
}

// A host name as DNS writes it: labels of letters, digits and hyphens, joined by dots.
bool is_host_name(std::string_view name) {
  constexpr std::size_t longest_name = 253;
  // Emptiness is tested first because front() and back() need a character to look at. The dot
  // tests refuse empty labels, as in "a..b".
  if (name.empty() || name.size() > longest_name || name.front() == '.' || name.back() == '.' ||
      name.find("..") != std::string_view::npos)
    return false;
  // A colon is not in this set, so a name with a port, such as torvanex.example.org:443, is
  // refused.
  return name.find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.") ==
         std::string_view::npos;
}

// Takes the listening address from `text`; false when it is not one.
bool take_listen(std::string_view text, ServerOptions& options) {
  // Host and port are set together, only after the whole text has been accepted.
  const std::optional<ListenAddress> address = parse_listen(text);
  if (!address) return false;
  options.host = address->host;
  options.port = address->port;
  return true;
}

// Takes the option `arg` with its `value` (null when there is none); false if it is not one.
bool take_option(std::string_view arg, const char* value, ServerOptions& options) {
  // Must come first: the parsers below build a string_view from `value`, which needs a real
  // string. fault_of later tells a missing value from an unknown option.
  if (value == nullptr) return false;
  if (arg == "--listen") return take_listen(value, options);
  // The parser's answer is both stored and returned, so max_games_given is true only after a
  // number in range.
  if (arg == "--max-games") return options.max_games_given = parse_count(value, options.max_games);
  if (arg == "--max-per-ip") return parse_count(value, options.max_per_ip);
  if (arg == "--idle-timeout") return parse_seconds(value, options.idle_timeout);
  if (arg == "--grace") return parse_seconds(value, options.grace);
  if (arg == "--keep-days") return parse_days(value, options.keep_days);
  if (arg == "--ping-interval") return parse_seconds(value, options.ping_interval);
  if (arg == "--wait-timeout") return parse_seconds(value, options.wait_timeout);
  if (arg == "--new-players-per-minute") return parse_count(value, options.new_players_per_minute);
  if (arg == "--request-timeout") return parse_seconds(value, options.request_timeout);
  if (arg == "--game-seed") return parse_seed(value, options.game_seed);
  if (arg == "--public-name") {
    if (!is_host_name(value)) return false;
    // Names add up over repeated options, whereas a repeated --listen or --grace replaces the
    // earlier value.
    options.public_names.emplace_back(value);
    return true;
  }
  // An empty path in ServerOptions stands for the default, so an empty argument is refused here
  // rather than quietly taken as one.
  if (*value == '\0') return false;
  if (arg == "--data")
    options.data = value;
  else if (arg == "--game")
    options.game = value;
  else
    return false;
  return true;
}

// What the option `arg` needs, or nothing when it is no option of the server's.
std::optional<std::string> needs_of(std::string_view arg) {
  const std::string seconds =
      "a number of seconds above 0, up to " + std::to_string(longest_seconds);
  // Keep this in step with take_option: an option handled there but absent here would be called
  // unknown when its value is bad. The options without a value need no row.
  const std::vector<std::pair<std::string_view, std::string>> needs = {
      {"--listen", "HOST:PORT, such as 127.0.0.1:8080, localhost:8080 or [::1]:8080"},
      {"--max-games", "a whole number from 1 to " + std::to_string(most_games)},
      {"--max-per-ip", "a whole number from 1 to " + std::to_string(most_games)},
      {"--idle-timeout", seconds},
      {"--grace", seconds},
      {"--keep-days", "a number of days from 0.0001 to 36500"},
      {"--ping-interval", seconds},
      {"--wait-timeout", seconds},
      {"--new-players-per-minute", "a whole number from 1 to " + std::to_string(most_games)},
      {"--request-timeout", seconds},
      {"--game-seed", "a whole number from 0 to 4294967295"},
      {"--public-name", "a host name, such as torvanex.example.org"},
      {"--data", "a folder's name"},
      {"--game", "a program's path"}};
  for (const auto& [option, need] : needs)
    if (option == arg) return need;
  return std::nullopt;
}

// Why `arg` (with `value`, null when there is none) is refused.
std::string fault_of(std::string_view arg, const char* value) {
  const std::string shown = ctl::with_controls_shown(arg);
  const std::optional<std::string> need = needs_of(arg);
  // The first hyphen picks the wording: "--port" is an unknown option, "game" an unexpected
  // argument.
  if (!need)
    return (arg.starts_with("-") ? "unknown option '" : "unexpected argument '") + shown + "'";
  // "--grace 0" gives "--grace needs a number of seconds above 0, up to 10000000, not '0'"; with
  // --grace last on the line, the part from the comma before "not" is left out.
  const std::string said =
      value == nullptr ? "" : ", not '" + ctl::with_controls_shown(value) + "'";
  return shown + " needs " + *need + said;
}

}  // namespace

std::optional<ListenAddress> parse_listen(std::string_view text) {
  // The last colon parts host from port, since an IPv6 host has colons of its own. A colon in
  // first place would leave the host empty, and front() below needs a character.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const bool bracketed = host.front() == '[';
  if (bracketed) {
    // Three characters are the least that hold something between brackets. "[::1]" without a port
    // ends here: its last colon is inside the address, which leaves "[:" as the host.
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
  }
  // An IPv6 address is written in brackets, so that its last colon is not taken for the port's.
  if (bracketed != (host.find(':') != std::string_view::npos) || !is_listen_host(host))
    return std::nullopt;
  const std::string_view port = text.substr(colon + 1);
  unsigned short number = 0;
  // The type of `number` sets the range: 65536 is refused, as is an empty port, while 0 is
  // accepted.
  if (!read_whole(port, number)) return std::nullopt;
  return ListenAddress{std::string(host), number};
}

Result<ServerOptions, int> parse_server_options(int argc, char** argv) {
  ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Arguments are taken in order, so --help wins over a mistake after it but is not reached
    // after one before it.
    if (arg == "--help") {
      print_help();
      return Failure<int>{exit_success};
    }
    if (arg == "--version") {
      std::printf("torvanex-web %s\n", version());
      return Failure<int>{exit_success};
    }
    // These two take no value and must be handled before the next argument is read as one.
    if (arg == "--behind-tls" || arg == "--cap-at-limits") {
      (arg == "--behind-tls" ? options.behind_tls : options.cap_at_limits) = true;
      continue;
    }
    // Whatever follows is the value, even if it begins with a hyphen; null means the option came
    // last.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!take_option(arg, value, options)) return Failure<int>{refuse(fault_of(arg, value))};
    // Steps over the value, which would otherwise be read as an option on the next round.
    ++i;
  }
  return options;
}

}  // namespace torvanex::web
