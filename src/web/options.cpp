// Parsing the server's command line: every value checked, nothing guessed.
#include "web/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "game/version.hpp"

namespace torvanex::web {

namespace {

constexpr int exit_success = 0;
constexpr int exit_bad_command_line = 2;
constexpr double longest_timeout = 1e7;  // seconds (about four months)
constexpr int most_games = 1000000;

constexpr const char* usage =
    "usage: torvanex-web [--listen HOST:PORT] [--data DIR] [--max-games N] [--max-per-ip N] "
    "[--idle-timeout SECONDS] [--grace SECONDS] [--behind-tls] [--game PATH] [--help] "
    "[--version]\n";

void print_help() {
  std::printf(
      "torvanex-web - serve TORVANEX to web browsers, one game per player.\n\n%s\n"
      "  --listen HOST:PORT      the address to serve (default 127.0.0.1:8080; [::1]:8080 for "
      "IPv6)\n"
      "  --data DIR              players' directories and the server's secret (default\n"
      "                          $XDG_DATA_HOME/torvanex-web or ~/.local/share/torvanex-web)\n"
      "  --max-games N           games at once, in all (default 200)\n"
      "  --max-per-ip N          games at once from one address (default 8)\n"
      "  --idle-timeout SECONDS  end a game after this long without a key (default 1800)\n"
      "  --grace SECONDS         keep a game this long for its player to come back (default 60)\n"
      "  --behind-tls            the server is reached through HTTPS: the cookie is Secure\n"
      "  --game PATH             the game's program (default: torvanex beside this program)\n"
      "  --help                  show this text\n"
      "  --version               show the version\n",
      usage);
}

bool parse_count(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 1 &&
         value <= most_games;
}

// Seconds, with a fraction if wanted, more than 0.
bool parse_seconds(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
         value > 0 && value <= longest_timeout;
}

// HOST:PORT, or [IPV6]:PORT.
bool parse_listen(std::string_view text, ServerOptions& options) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  const std::string_view port = text.substr(colon + 1);
  unsigned short number = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (error != std::errc() || end != port.data() + port.size() || port.empty()) return false;
  options.host = std::string(host);
  options.port = number;
  return true;
}

// Takes the option `arg` with its `value` (null when there is none); false if it is not one.
bool take_option(std::string_view arg, const char* value, ServerOptions& options) {
  if (value == nullptr) return false;
  if (arg == "--listen") return parse_listen(value, options);
  if (arg == "--max-games") return parse_count(value, options.max_games);
  if (arg == "--max-per-ip") return parse_count(value, options.max_per_ip);
  if (arg == "--idle-timeout") return parse_seconds(value, options.idle_timeout);
  if (arg == "--grace") return parse_seconds(value, options.grace);
  if (arg == "--request-timeout") return parse_seconds(value, options.request_timeout);
  if (*value == '\0') return false;
  if (arg == "--data")
    options.data = value;
  else if (arg == "--game")
    options.game = value;
  else
    return false;
  return true;
}

}  // namespace

std::optional<int> parse_server_options(int argc, char** argv, ServerOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      print_help();
      return exit_success;
    }
    if (arg == "--version") {
      std::printf("torvanex-web %s\n", version());
      return exit_success;
    }
    if (arg == "--behind-tls") {
      options.behind_tls = true;
      continue;
    }
    if (!take_option(arg, i + 1 < argc ? argv[i + 1] : nullptr, options)) {
      std::fputs(usage, stderr);
      return exit_bad_command_line;
    }
    ++i;
  }
  return std::nullopt;
}

}  // namespace torvanex::web
